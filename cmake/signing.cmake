# Signing the shipped files with the publisher's certificate (Authenticode, SHA-256,
# osslsigncode). Given a certificate, each shipped program is signed in place right after
# it is linked, before the medium, the zip or anything that carries it takes a copy.
#   WHIRL_SIGN_PKCS12          the certificate and key, a PKCS#12 file (empty: nothing is signed)
#   WHIRL_SIGN_PASSWORD_FILE   a file holding its password (optional)
#   WHIRL_SIGN_TIMESTAMP_URL   an RFC 3161 time-stamp server (optional; a time-stamped
#                              signature cannot be rebuilt byte for byte)
# For files made by other steps, WHIRL_SIGN_FILE is a command that signs the files named
# after it in place, and does nothing when the build is unsigned:
#   add_custom_command(OUTPUT x.msi ... COMMAND ${WHIRL_SIGN_FILE} x.msi ...)
set(WHIRL_SIGN_PKCS12 "" CACHE FILEPATH "PKCS#12 file (certificate and key) to sign the shipped files with")
set(WHIRL_SIGN_PASSWORD_FILE "" CACHE FILEPATH "File holding the PKCS#12 file's password")
set(WHIRL_SIGN_TIMESTAMP_URL "" CACHE STRING "RFC 3161 time-stamp server for the signatures")

if(WHIRL_SIGN_PKCS12)
  foreach(file WHIRL_SIGN_PKCS12 WHIRL_SIGN_PASSWORD_FILE)
    if(${file} AND NOT EXISTS "${${file}}")
      message(FATAL_ERROR "${file}: ${${file}} does not exist")
    endif()
  endforeach()
  find_program(WHIRL_OSSLSIGNCODE osslsigncode)
  if(NOT WHIRL_OSSLSIGNCODE)
    message(FATAL_ERROR "WHIRL_SIGN_PKCS12 is set but osslsigncode is missing (scripts/deps.sh installs it)")
  endif()
  get_filename_component(pkcs12 "${WHIRL_SIGN_PKCS12}" ABSOLUTE)
  set(password "")
  if(WHIRL_SIGN_PASSWORD_FILE)
    get_filename_component(password "${WHIRL_SIGN_PASSWORD_FILE}" ABSOLUTE)
  endif()
  set(WHIRL_SIGN_FILE ${CMAKE_COMMAND}
    -DOSSLSIGNCODE=${WHIRL_OSSLSIGNCODE} -DPKCS12=${pkcs12} -DPASSWORD_FILE=${password}
    -DTIMESTAMP_URL=${WHIRL_SIGN_TIMESTAMP_URL} -DSIGNING_TIME=${WHIRL_SOURCE_DATE_EPOCH}
    -DDESCRIPTION=Whirlmark
    -P ${CMAKE_CURRENT_LIST_DIR}/sign_file.cmake)
  set(signing_state "Signing the shipped files with ${pkcs12}")
else()
  set(WHIRL_SIGN_FILE ${CMAKE_COMMAND} -E true)
  set(signing_state "Not signing: no certificate given (WHIRL_SIGN_PKCS12)")
endif()
message(STATUS "${signing_state}")
# Said once in every build of the tree, too.
add_custom_target(signing_state ALL COMMAND ${CMAKE_COMMAND} -E echo "${signing_state}" VERBATIM)

# whirl_sign(<target>): the target's file is signed in place right after it is linked.
# Call it in the folder that makes the target.
function(whirl_sign target)
  if(WHIRL_SIGN_PKCS12)
    add_custom_command(TARGET ${target} POST_BUILD COMMAND ${WHIRL_SIGN_FILE} $<TARGET_FILE:${target}>
                       COMMENT "Signing ${target}" VERBATIM)
  endif()
endfunction()
