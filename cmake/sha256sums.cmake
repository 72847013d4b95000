# Writes SHA256SUMS in DIR for the files FILES names (a list; names in DIR) that exist,
# in the form `sha256sum -c` reads:
#   cmake -DDIR=... -DFILES=a.zip;b.exe -P sha256sums.cmake
set(lines "")
foreach(name ${FILES})
  if(EXISTS "${DIR}/${name}")
    file(SHA256 "${DIR}/${name}" hash)
    string(APPEND lines "${hash}  ${name}\n")
  endif()
endforeach()
file(WRITE "${DIR}/SHA256SUMS.part" "${lines}")
file(RENAME "${DIR}/SHA256SUMS.part" "${DIR}/SHA256SUMS")
