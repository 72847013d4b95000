# What a release publishes, beside the medium in the build folder: the medium zipped
# (Whirlmark-<version>-win32.zip, the same bytes from every build of one commit), the
# winget manifest of the single-file Setup and SHA256SUMS over every published file.
# `cmake --build <tree> --target release` makes them all (they are part of the default
# build too).
#
# A part that makes another published file registers it, so SHA256SUMS lists it:
#   whirl_release_file(<path> <target that makes it>)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(WHIRL_PLATFORM win32)
  set(WHIRL_WINGET_ARCHITECTURE x86)
else()
  set(WHIRL_PLATFORM win64)
  set(WHIRL_WINGET_ARCHITECTURE x64)
endif()
set(WHIRL_ZIP ${CMAKE_BINARY_DIR}/Whirlmark-${WHIRL_VERSION}-${WHIRL_PLATFORM}.zip)
# The single-file Setup: a part that makes it names its path here before this file is
# included, or it is Whirlmark-<version>-Setup.exe in the build folder.
if(NOT WHIRL_SINGLE_SETUP)
  set(WHIRL_SINGLE_SETUP ${CMAKE_BINARY_DIR}/Whirlmark-${WHIRL_VERSION}-Setup.exe)
endif()
set(WHIRL_DOWNLOAD_URL "" CACHE STRING
    "Where users download the single-file Setup, for the winget manifest (empty: the product site's download folder)")
set(download_url "${WHIRL_DOWNLOAD_URL}")
if(NOT download_url)
  set(download_url "https://www.brindlecroft.example/whirlmark/download/Whirlmark-${WHIRL_VERSION}-Setup.exe")
endif()
set(WHIRL_WINGET_DIR ${CMAKE_BINARY_DIR}/winget)

function(whirl_release_file path target)
  set_property(GLOBAL APPEND PROPERTY WHIRL_RELEASE_FILES ${path})
  set_property(GLOBAL APPEND PROPERTY WHIRL_RELEASE_TARGETS ${target})
endfunction()

add_custom_command(OUTPUT ${WHIRL_ZIP}
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/release/make_zip.py ${WHIRL_MEDIUM} ${WHIRL_ZIP}
          ${WHIRL_SOURCE_DATE_EPOCH}
  DEPENDS ${WHIRL_MEDIUM_FILES} ${CMAKE_SOURCE_DIR}/tools/release/make_zip.py
  COMMENT "Zipping the medium into ${WHIRL_ZIP}" VERBATIM)
add_custom_target(medium_zip DEPENDS ${WHIRL_ZIP})
add_dependencies(medium_zip medium)
whirl_release_file(${WHIRL_ZIP} medium_zip)

# The winget manifest follows the single file, which the target SingleSetup makes
# (cmake/single_setup.cmake, included before this file).
if(TARGET SingleSetup)
  set(manifest ${WHIRL_WINGET_DIR}/Brindlecroft.Whirlmark.installer.yaml)
  add_custom_command(OUTPUT ${manifest}
    COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/release/winget_manifest.py
            --setup ${WHIRL_SINGLE_SETUP} --version ${WHIRL_VERSION} --url ${download_url}
            --product-url ${WHIRL_PRODUCT_URL} --architecture ${WHIRL_WINGET_ARCHITECTURE}
            --date ${WHIRL_SOURCE_DATE_EPOCH} --out ${WHIRL_WINGET_DIR}
    DEPENDS ${WHIRL_SINGLE_SETUP} SingleSetup ${CMAKE_SOURCE_DIR}/tools/release/winget_manifest.py
    COMMENT "winget manifest for ${WHIRL_SINGLE_SETUP} in ${WHIRL_WINGET_DIR}" VERBATIM)
  add_custom_target(winget_manifest DEPENDS ${manifest})
  whirl_release_file(${WHIRL_SINGLE_SETUP} SingleSetup)
  set(winget_target winget_manifest)
else()
  message(STATUS "No single-file Setup in this build (no target SingleSetup): no winget manifest")
  set(winget_target "")
endif()

# Called at the end of the top-level list, when every part has registered its files.
function(whirl_release_sums)
  get_property(files GLOBAL PROPERTY WHIRL_RELEASE_FILES)
  get_property(targets GLOBAL PROPERTY WHIRL_RELEASE_TARGETS)
  set(names "")
  foreach(file ${files})
    get_filename_component(name ${file} NAME)
    list(APPEND names ${name})
  endforeach()
  string(REPLACE ";" "\\;" names "${names}")  # one -D argument
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/SHA256SUMS
    COMMAND ${CMAKE_COMMAND} -DDIR=${CMAKE_BINARY_DIR} -DFILES=${names} -P ${WHIRL_TEMPLATES}/sha256sums.cmake
    DEPENDS ${files} ${WHIRL_TEMPLATES}/sha256sums.cmake
    COMMENT "SHA256SUMS of the published files" VERBATIM)
  add_custom_target(release ALL DEPENDS ${CMAKE_BINARY_DIR}/SHA256SUMS)
  add_dependencies(release ${targets} ${winget_target} signing_state)
endfunction()
