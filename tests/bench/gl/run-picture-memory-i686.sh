#!/usr/bin/env bash
# Peak memory of the shipped i686 saver (build/win32/bin/Whirlmark.scr /s) with a
# 24-megapixel JPEG on its backdrop, under 32-bit Wine on this machine's 32-bit emulation
# (scripts/wine32-setup.sh, host packages): the built-in backdrop's start (the baseline),
# the picture's first start, while the saver's worker process ("/copy-picture") decodes
# it and writes its scaled copy, and a later start, which reads the copy. The figures are
# guest_memory.py's, for the saver and its worker apart: VmHWM of the emulated process
# (with the emulator's own memory) and the peak resident size of its 32-bit address space
# (the program, Wine and the 32-bit software OpenGL). The JPEG is made when missing.
#   tests/bench/gl/run-picture-memory-i686.sh [picture, default the JPEG]
set -u
top=$(cd "$(dirname "$0")/../../.." && pwd)
d=$top/build/win32/picture-memory
photo=${1:-$top/build/win64/bench-photo-24mp.jpg}
[ -f "$photo" ] || /usr/bin/convert -size 6000x4000 plasma:fractal -blur 0x2 -quality 92 "$photo"
rm -rf "$d"
mkdir -p "$d/home"
export HOME=$d/home XDG_CACHE_HOME=$d/home/cache XDG_CONFIG_HOME=$d/home/config XDG_DATA_HOME=$d/home/data
export WINEPREFIX=$d/prefix WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d;winedbg.exe=d"
display=:$((80 + RANDOM % 10))
Xvfb $display -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
sleep 2
timeout 300 /usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1
key='HKCU\Software\Brindlecroft\Whirlmark\1.0\Settings'
timeout 60 /usr/lib/wine/wine64 reg add "$key" /v "Back Picture" /t REG_SZ /d "Z:${photo//\//\\}" /f >/dev/null 2>&1
set_back() {  # set_back TEXTURE
  timeout 60 /usr/lib/wine/wine64 reg add "$key" /v "Back Texture" /t REG_DWORD /d "$1" /f >/dev/null 2>&1
}
# The very first start in a new prefix holds more (Wine and Mesa make their caches), so
# the built-in backdrop starts first; the figures to compare are the three after it.
for run in "warm-up" "built-in backdrop" "picture, first start" "picture, later start"; do
  case $run in
    *built-in*|warm-up) set_back 0 ;;
    *) set_back 6 ;;
  esac
  /usr/lib/wine/wine "$top/build/win32/bin/Whirlmark.scr" /s >/dev/null 2>&1 &
  pid=$!
  case $run in
    picture*) figures=$(python3 "$top/tests/bench/gl/guest_memory.py" $pid 300 \
                "$WINEPREFIX/drive_c/users/*/AppData/Local/Brindlecroft/Whirlmark/Pictures/*.pic") ;;
    *) figures=$(python3 "$top/tests/bench/gl/guest_memory.py" $pid 25) ;;
  esac
  echo "$run: $figures"
  kill $pid 2>/dev/null
  timeout 30 /usr/lib/wine/wineserver -k >/dev/null 2>&1
  sleep 2
done
kill $xvfb
