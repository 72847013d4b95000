# Signs the files named after the script in place with osslsigncode (SHA-256):
#   cmake -DOSSLSIGNCODE=... -DPKCS12=... [-DPASSWORD_FILE=...] [-DTIMESTAMP_URL=...]
#         [-DSIGNING_TIME=<unix time>] [-DDESCRIPTION=...] -P sign_file.cmake FILE...
# A signature already on a file is replaced. Without a time-stamp server the signing time is
# SIGNING_TIME, so the same certificate signs the same file to the same bytes.
set(files "")
set(first "")
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE 1 ${last})
  if(first STREQUAL "" AND CMAKE_ARGV${i} STREQUAL "-P")
    math(EXPR first "${i} + 2")  # after the script's name
  elseif(NOT first STREQUAL "" AND i GREATER_EQUAL first)
    list(APPEND files "${CMAKE_ARGV${i}}")
  endif()
endforeach()
if(NOT files)
  message(FATAL_ERROR "sign_file.cmake: no file to sign")
endif()

set(options -pkcs12 "${PKCS12}" -h sha256)
if(PASSWORD_FILE)
  list(APPEND options -readpass "${PASSWORD_FILE}")
endif()
if(DESCRIPTION)
  list(APPEND options -n "${DESCRIPTION}")
endif()
if(TIMESTAMP_URL)
  list(APPEND options -ts "${TIMESTAMP_URL}")
elseif(NOT SIGNING_TIME STREQUAL "")
  list(APPEND options -time "${SIGNING_TIME}")
endif()

foreach(file ${files})
  set(unsigned "${file}.unsigned")
  set(signed "${file}.signed")
  file(REMOVE "${unsigned}" "${signed}")
  # A file signed before (a step run again) loses that signature first.
  execute_process(COMMAND "${OSSLSIGNCODE}" remove-signature -in "${file}" -out "${unsigned}"
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
  if(NOT rc EQUAL 0)
    file(REMOVE "${unsigned}")
    file(COPY_FILE "${file}" "${unsigned}")
  endif()
  execute_process(COMMAND "${OSSLSIGNCODE}" sign ${options} -in "${unsigned}" -out "${signed}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  file(REMOVE "${unsigned}")
  if(NOT rc EQUAL 0)
    file(REMOVE "${signed}")
    message(FATAL_ERROR "Signing ${file} failed:\n${out}")
  endif()
  file(RENAME "${signed}" "${file}")
endforeach()
