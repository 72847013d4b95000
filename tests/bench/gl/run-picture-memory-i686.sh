#!/usr/bin/env bash
# Peak resident memory of the shipped i686 saver (build/win32/bin/Whirlmark.scr /s) with a
# 24-megapixel JPEG on its backdrop, under 32-bit Wine on this machine's 32-bit emulation
# (scripts/wine32-setup.sh, host packages): the first start, which decodes the picture and
# writes its scaled copy, then a later start, which reads the copy. The figure is VmHWM of
# the emulated process: it includes the emulator's own memory and the 32-bit software
# OpenGL, so it is an upper bound of the Windows working set; the later start is the
# baseline to compare with. Run run-gl-bench.sh --picture first (it makes the JPEG).
#   tests/bench/gl/run-picture-memory-i686.sh
set -u
top=$(cd "$(dirname "$0")/../../.." && pwd)
d=$top/build/win32/picture-memory
photo=$top/build/win64/bench-photo-24mp.jpg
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
timeout 60 /usr/lib/wine/wine64 reg add "$key" /v "Back Texture" /t REG_DWORD /d 6 /f >/dev/null 2>&1
timeout 60 /usr/lib/wine/wine64 reg add "$key" /v "Back Picture" /t REG_SZ /d "Z:${photo//\//\\}" /f >/dev/null 2>&1
for run in first later; do
  /usr/lib/wine/wine "$top/build/win32/bin/Whirlmark.scr" /s >/dev/null 2>&1 &
  pid=$!
  peak=0 made=""
  for i in $(seq 1 600); do
    sleep 1
    [ -d /proc/$pid ] || break
    hwm=$(awk '/VmHWM/ {print $2}' /proc/$pid/status 2>/dev/null)
    [ -n "$hwm" ] && [ "$hwm" -gt "$peak" ] && peak=$hwm
    [ -z "$made" ] && [ -n "$(find "$WINEPREFIX/drive_c/users" -name '*.pic' 2>/dev/null)" ] && made=$i
    [ -n "$made" ] && [ $((i - made)) -ge 20 ] && break
  done
  echo "$run start: peak resident $((peak / 1024)) MiB (copy there after ${made:-never} s)"
  kill $pid 2>/dev/null
  timeout 30 /usr/lib/wine/wineserver -k >/dev/null 2>&1
  sleep 2
done
kill $xvfb
