# The Windows Installer package, Whirlmark-<version>.msi, made with wixl from
# package/Whirlmark.wxs. The i686 tree makes the shipped x86 package in <build>/package;
# the x86_64 tree makes x64 ones from its own programs for the Wine tests.
if(NOT DEFINED WHIRL_VERSION)
  set(WHIRL_VERSION ${PROJECT_VERSION})
endif()
find_program(WHIRL_WIXL wixl)
find_program(WHIRL_MSIBUILD msibuild)
find_program(WHIRL_FAKETIME faketime)
if(NOT WHIRL_WIXL OR NOT WHIRL_MSIBUILD OR NOT WHIRL_FAKETIME)
  message(FATAL_ERROR "wixl, msibuild and faketime make the .msi package (scripts/deps.sh installs them)")
endif()

set(WHIRL_PACKAGE_DIR ${CMAKE_BINARY_DIR}/package)

# whirl_msi_package(<target> VERSION <a.b.c.d> ARCH x86|x64 [SAVER_MARK <text>])
# Makes ${WHIRL_PACKAGE_DIR}/Whirlmark-<version>.msi from the tree's saver, the licence
# and the read-me, reproducibly (cmake/msi_build.cmake). SAVER_MARK appends that text to
# the packaged copy of the saver, so that a test can tell two packages' savers apart.
function(whirl_msi_package target)
  cmake_parse_arguments(M "" "VERSION;ARCH;SAVER_MARK" "" ${ARGN})
  set(output ${WHIRL_PACKAGE_DIR}/Whirlmark-${M_VERSION}.msi)
  set(script ${CMAKE_SOURCE_DIR}/cmake/msi_build.cmake)
  set(wxs ${CMAKE_SOURCE_DIR}/package/Whirlmark.wxs)
  set(icon ${CMAKE_SOURCE_DIR}/wizard/res/whirlmark.ico)
  set(docs ${CMAKE_SOURCE_DIR}/docs/license.txt ${CMAKE_SOURCE_DIR}/docs/readme.txt)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND}
      -DWXS=${wxs} -DOUTPUT=${output} -DSTAGE=${CMAKE_CURRENT_BINARY_DIR}/${target}
      -DVERSION=${M_VERSION} -DARCH=${M_ARCH} -DSAVER_MARK=${M_SAVER_MARK}
      "-DFILES=$<TARGET_FILE:Whirlmark>;${icon};${docs}"
      -DPRODUCT_URL=${WHIRL_PRODUCT_URL} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
      -DWIXL=${WHIRL_WIXL} -DMSIBUILD=${WHIRL_MSIBUILD} -DFAKETIME=${WHIRL_FAKETIME}
      -P ${script}
    DEPENDS Whirlmark ${wxs} ${icon} ${docs} ${script}
    COMMENT "Windows Installer package ${output}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${output})
endfunction()

if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  # The Wine tests' packages, of fixed versions: a first one and a later one of the same
  # programs for the upgrade.
  if(WHIRL_WINE_TESTS)
    whirl_msi_package(msi_package VERSION 1.0.0.1 ARCH x64)
    whirl_msi_package(msi_package_next VERSION 1.0.0.2 ARCH x64 SAVER_MARK "Whirlmark 1.0.0.2 test package")
  endif()
else()
  whirl_msi_package(msi_package VERSION ${WHIRL_VERSION} ARCH x86)
endif()
