# The Windows Installer package, Whirlmark-<version>.msi, made with wixl from
# package/Whirlmark.wxs. The i686 tree makes the shipped x86 package beside the zip, signed
# like the programs and listed in SHA256SUMS; the x86_64 tree makes x64 ones from its own
# programs in <build>/package for the Wine tests.
find_program(WHIRL_WIXL wixl)
find_program(WHIRL_MSIBUILD msibuild)
find_program(WHIRL_FAKETIME faketime)
if(NOT WHIRL_WIXL OR NOT WHIRL_MSIBUILD OR NOT WHIRL_FAKETIME)
  message(FATAL_ERROR "wixl, msibuild and faketime make the .msi package (scripts/deps.sh installs them)")
endif()

# Rewritten only when the time changes, so that the packages are made again then.
set(WHIRL_PACKAGE_EPOCH_FILE ${CMAKE_BINARY_DIR}/package/epoch.txt)
file(CONFIGURE OUTPUT ${WHIRL_PACKAGE_EPOCH_FILE} CONTENT "${WHIRL_SOURCE_DATE_EPOCH}\n")

# whirl_msi_package(<target> OUTPUT <file.msi> VERSION <a.b.c.d> ARCH x86|x64 [SAVER_MARK <text>])
# Makes <file.msi> from the tree's saver, the licence and the read-me, reproducibly
# (cmake/msi_build.cmake), and signs it before it takes its place. SAVER_MARK appends that
# text to the packaged copy of the saver, so that a test can tell two packages' savers apart.
function(whirl_msi_package target)
  cmake_parse_arguments(M "" "OUTPUT;VERSION;ARCH;SAVER_MARK" "" ${ARGN})
  set(script ${CMAKE_SOURCE_DIR}/cmake/msi_build.cmake)
  set(wxs ${CMAKE_SOURCE_DIR}/package/Whirlmark.wxs)
  set(icon ${CMAKE_SOURCE_DIR}/wizard/res/whirlmark.ico)
  set(docs ${CMAKE_SOURCE_DIR}/docs/license.txt ${CMAKE_SOURCE_DIR}/docs/readme.txt)
  set(stage ${CMAKE_CURRENT_BINARY_DIR}/${target})
  add_custom_command(OUTPUT ${M_OUTPUT}
    COMMAND ${CMAKE_COMMAND}
      -DWXS=${wxs} -DOUTPUT=${stage}.msi -DSTAGE=${stage} -DEPOCH=${WHIRL_SOURCE_DATE_EPOCH}
      -DVERSION=${M_VERSION} -DARCH=${M_ARCH} -DSAVER_MARK=${M_SAVER_MARK}
      "-DFILES=$<TARGET_FILE:Whirlmark>;${icon};${docs}"
      -DPRODUCT_URL=${WHIRL_PRODUCT_URL} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
      -DWIXL=${WHIRL_WIXL} -DMSIBUILD=${WHIRL_MSIBUILD} -DFAKETIME=${WHIRL_FAKETIME}
      -P ${script}
    COMMAND ${WHIRL_SIGN_FILE} ${stage}.msi
    COMMAND ${CMAKE_COMMAND} -E rename ${stage}.msi ${M_OUTPUT}
    DEPENDS Whirlmark ${wxs} ${icon} ${docs} ${script} ${WHIRL_PACKAGE_EPOCH_FILE}
    COMMENT "Windows Installer package ${M_OUTPUT}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${M_OUTPUT})
endfunction()

if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  # The Wine tests' packages, of fixed versions: a first one and a later one of the same
  # programs for the upgrade.
  if(WHIRL_WINE_TESTS)
    whirl_msi_package(msi_package OUTPUT ${CMAKE_BINARY_DIR}/package/Whirlmark-1.0.0.1.msi VERSION 1.0.0.1 ARCH x64)
    whirl_msi_package(msi_package_next OUTPUT ${CMAKE_BINARY_DIR}/package/Whirlmark-1.0.0.2.msi VERSION 1.0.0.2
                      ARCH x64 SAVER_MARK "Whirlmark 1.0.0.2 test package")
  endif()
else()
  set(WHIRL_PACKAGE ${CMAKE_BINARY_DIR}/Whirlmark-${WHIRL_VERSION}.msi)
  whirl_msi_package(msi_package OUTPUT ${WHIRL_PACKAGE} VERSION ${WHIRL_VERSION} ARCH x86)
  whirl_release_file(${WHIRL_PACKAGE} msi_package)
endif()
