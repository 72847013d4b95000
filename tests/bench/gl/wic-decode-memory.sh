#!/usr/bin/env bash
# Peak working set of a 32-bit process at each step of reading the 24-megapixel JPEG with
# the Imaging Component (wic_decode_memory.cpp), under this machine's 32-bit Wine.
#   tests/bench/gl/wic-decode-memory.sh [picture]
set -eu
top=$(cd "$(dirname "$0")/../../.." && pwd)
d=$top/build/win32/wic-decode-memory
photo=${1:-$top/build/win64/bench-photo-24mp.jpg}
mkdir -p "$d" "$(dirname "$photo")"
[ -f "$photo" ] || /usr/bin/convert -size 6000x4000 plasma:fractal -blur 0x2 -quality 92 "$photo"
i686-w64-mingw32-g++ -O1 -Wall -Wextra -Werror -static -o "$d/wic_decode_memory.exe" \
  "$top/tests/bench/gl/wic_decode_memory.cpp" -lole32 -luuid
export WINEPREFIX=$d/prefix WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d;winedbg.exe=d"
[ -d "$WINEPREFIX" ] || timeout 300 /usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1
timeout 300 /usr/lib/wine/wine "$d/wic_decode_memory.exe" "Z:${photo//\//\\}"
timeout 30 /usr/lib/wine/wineserver -k >/dev/null 2>&1 || true
