# Two builds of one commit, in any folders and at any time, make the same bytes. Every
# time the build writes down (the programs' header time stamps, the zip's entry dates,
# the signing time) is WHIRL_SOURCE_DATE_EPOCH: SOURCE_DATE_EPOCH from the environment
# when the tree is configured, else the time of the commit that is checked out (a new
# commit configures the tree again). Build folders are kept out of the compiled code.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(WHIRL_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
else()
  set(WHIRL_SOURCE_DATE_EPOCH "")
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
                    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} RESULT_VARIABLE rc
                    OUTPUT_VARIABLE WHIRL_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --path-format=absolute --git-path logs/HEAD
                    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
                    OUTPUT_VARIABLE head_log OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(EXISTS "${head_log}")
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${head_log}")
    endif()
  endif()
  if(NOT WHIRL_SOURCE_DATE_EPOCH)
    message(WARNING "Neither SOURCE_DATE_EPOCH nor a git commit: the build's time stamps are 0")
    set(WHIRL_SOURCE_DATE_EPOCH 0)
  endif()
endif()
if(NOT WHIRL_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
  message(FATAL_ERROR "SOURCE_DATE_EPOCH '${WHIRL_SOURCE_DATE_EPOCH}' is not a number of seconds")
endif()
message(STATUS "Time stamps: ${WHIRL_SOURCE_DATE_EPOCH} (SOURCE_DATE_EPOCH)")

# The linker takes the programs' time stamp from SOURCE_DATE_EPOCH.
foreach(lang C CXX)
  set(CMAKE_${lang}_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${WHIRL_SOURCE_DATE_EPOCH})
endforeach()
# Source and build folders appear in the code (file names in messages, debug information)
# as paths relative to the top of the tree, and build/ for generated files.
add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=>"
                    "$<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${CMAKE_BINARY_DIR}/=build/>")
