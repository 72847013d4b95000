#!/usr/bin/env bash
# Builds the i686 tree's published files twice from clones of the checked-out commit in
# two different folders, the second an hour later (faketime) than the first, and compares
# them byte for byte: the medium, every Whirlmark-*.zip/.exe/.msi, SHA256SUMS and the
# winget manifest. Prints both builds' hashes, checks that neither clone's folder appears
# in a shipped file, and ends with "reproducible: N passed, N failed, N skipped".
#   scripts/reproducible.sh [--no-ccache]   (--no-ccache: compile everything, so no cached
#                                            object can hide a folder in the code)
# Only committed work is built. The clones are in build/reproducible. With ccache, their
# objects come from the same cache as build/win32's (paths relative to this tree).
set -u
top=$(cd "$(dirname "$0")/.." && pwd)
work=$top/build/reproducible
if [ "${1:-}" = --no-ccache ]; then
  export CCACHE_DISABLE=1
  unset CMAKE_C_COMPILER_LAUNCHER CMAKE_CXX_COMPILER_LAUNCHER
elif command -v ccache >/dev/null; then
  export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$top} CCACHE_NOHASHDIR=1
fi
unset SOURCE_DATE_EPOCH
passed=0 failed=0 skipped=0
pass() { echo "PASS $1"; passed=$((passed + 1)); }
fail() { echo "FAIL $1"; failed=$((failed + 1)); }
finish() { echo "reproducible: $passed passed, $failed failed, $skipped skipped"; [ "$failed" = 0 ]; exit; }

commit=$(git -C "$top" rev-parse HEAD)
rm -rf "$work" && mkdir -p "$work"
first=$work/first/Whirlmark
second=$work/second-build/other/place/src
build() {  # build <clone> [faketime offset]: clones the commit there and builds its published files
  local clone=$1
  git clone -q --no-hardlinks "$top" "$clone" && git -C "$clone" checkout -q "$commit" || return 1
  echo "reproducible: building in $clone${2:+ at $2}"
  local run=(env WHIRL_TREES=win32 WHIRL_TARGETS=release WHIRL_PACKAGES=cmake "$clone/scripts/build.sh")
  [ -n "${2:-}" ] && run=(faketime -f "$2" "${run[@]}")
  "${run[@]}" >"$clone.log" 2>&1 || { tail -n 30 "$clone.log"; return 1; }
}
build "$first" && pass "first build" || { fail "first build"; finish; }
build "$second" "+1h" && pass "second build" || { fail "second build"; finish; }

list() {  # list <tree>: the published files, relative to the tree
  (cd "$1" && ls -1 medium/* winget/* Whirlmark-*.zip Whirlmark-*.exe Whirlmark-*.msi SHA256SUMS 2>/dev/null | sort)
}
a=$first/build/win32 b=$second/build/win32
if [ "$(list "$a")" = "$(list "$b")" ]; then pass "both builds publish the same files"
else diff <(list "$a") <(list "$b"); fail "both builds publish the same files"; fi
for f in $(list "$a"); do
  ha=$(sha256sum <"$a/$f" | cut -c1-64) hb=$( [ -f "$b/$f" ] && sha256sum <"$b/$f" | cut -c1-64)
  echo "  $ha  first/$f"
  echo "  ${hb:-missing}  second/$f"
  [ "$ha" = "$hb" ] && pass "identical: $f ($(stat -c %s "$a/$f") bytes)" || fail "identical: $f"
done
leaks=$(grep -l -a -F -e "$work" -e "$top" "$a"/medium/* "$b"/medium/* 2>/dev/null)
[ -z "$leaks" ] && pass "no build folder in the shipped files" || fail "build folder in: $leaks"
finish
