# Makes one Windows Installer package reproducibly (run with cmake -P by
# cmake/msi_package.cmake): the same sources and SOURCE_DATE_EPOCH give the same bytes.
#   WXS OUTPUT STAGE VERSION ARCH (x86|x64) FILES (saver first, then icon and documents)
#   EPOCH SAVER_MARK PRODUCT_URL SOURCE_DIR WIXL MSIBUILD FAKETIME
# wixl writes a random package code and the time of the build into the summary, and the
# files' own times into the cabinet; so the files are copied and given the epoch's time,
# wixl and msibuild run with the clock stopped at it, and the package code is set from
# what goes into the package.

# The epoch: the tree's (EPOCH), else SOURCE_DATE_EPOCH, else the time of the last commit.
set(epoch "${EPOCH}")
if(epoch STREQUAL "")
  set(epoch "$ENV{SOURCE_DATE_EPOCH}")
endif()
if(epoch STREQUAL "")
  execute_process(COMMAND git -C ${SOURCE_DIR} log -1 --format=%ct
                  OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc ERROR_QUIET)
  if(NOT rc EQUAL 0 OR epoch STREQUAL "")
    set(epoch 315532800)  # 1980-01-01, the earliest time a cabinet holds
  endif()
endif()
set(ENV{TZ} UTC)
execute_process(COMMAND date -u -d @${epoch} "+%Y-%m-%d %H:%M:%S" OUTPUT_VARIABLE clock
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

# The sources, copied with the epoch's time.
file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE})
file(COPY ${WXS} ${FILES} DESTINATION ${STAGE})
list(GET FILES 0 saver)
get_filename_component(saver ${saver} NAME)
if(NOT saver STREQUAL "Whirlmark.scr")
  message(FATAL_ERROR "msi_build: the first file must be the saver, not ${saver}")
endif()
if(SAVER_MARK)
  file(APPEND ${STAGE}/Whirlmark.scr "${SAVER_MARK}")
endif()
file(GLOB staged ${STAGE}/*)
execute_process(COMMAND touch -d @${epoch} ${staged} COMMAND_ERROR_IS_FATAL ANY)

# Codes: the product code from the version and architecture alone; the package code from
# everything that goes into the package, its times included.
set(namespace 12E6C7DB-7E96-443E-B14D-7CD2495C0459)
string(UUID product_code NAMESPACE ${namespace} NAME "Whirlmark product ${VERSION} ${ARCH}" TYPE SHA1 UPPER)
string(REPLACE "." ";" fields ${VERSION})
list(LENGTH fields count)
if(NOT count EQUAL 4)
  message(FATAL_ERROR "msi_build: version ${VERSION} does not have four fields")
endif()
set(order "")
foreach(field ${fields})
  string(LENGTH "0000${field}" length)
  math(EXPR start "${length} - 5")
  string(SUBSTRING "0000${field}" ${start} 5 padded)
  list(APPEND order ${padded})
endforeach()
string(JOIN "." order ${order})
list(GET fields 0 major)
list(GET fields 1 minor)
list(GET fields 2 build)
math(EXPR next_build "${build} + 1")
set(win64 no)
if(ARCH STREQUAL "x64")
  set(win64 yes)
endif()
set(defines -D Version=${VERSION} -D VersionOrder=${order} -D UpgradeCeiling=${major}.${minor}.${next_build}
    -D ProductCode=${product_code} -D ProductUrl=${PRODUCT_URL} -D Win64=${win64})
set(content "${defines};epoch=${epoch}")
list(SORT staged)
foreach(file ${staged})
  file(SHA256 ${file} hash)
  get_filename_component(name ${file} NAME)
  string(APPEND content ";${name}=${hash}")
endforeach()
string(UUID package_code NAMESPACE ${namespace} NAME "Whirlmark package ${content}" TYPE SHA1 UPPER)

get_filename_component(wxs_name ${WXS} NAME)
set(template "Intel;1033")
if(ARCH STREQUAL "x64")
  set(template "x64;1033")
endif()
set(built ${STAGE}/package.msi)
execute_process(COMMAND ${FAKETIME} -f ${clock} ${WIXL} -a ${ARCH} ${defines} -o ${built} ${wxs_name}
                WORKING_DIRECTORY ${STAGE} COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${FAKETIME} -f ${clock} ${MSIBUILD} ${built}
                  -s Whirlmark Brindlecroft "${template}" "{${package_code}}"
                WORKING_DIRECTORY ${STAGE} COMMAND_ERROR_IS_FATAL ANY)
get_filename_component(folder ${OUTPUT} DIRECTORY)
file(MAKE_DIRECTORY ${folder})
file(RENAME ${built} ${OUTPUT})
