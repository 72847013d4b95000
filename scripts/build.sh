#!/usr/bin/env bash
# Builds all three trees: build/native (portable core, unit tests, tools),
# build/win64 (programs and Wine tests) and build/win32 (the shipped programs, the
# installation medium build/win32/medium, its zip, the single-file Setup, the other published files and
# SHA256SUMS).
# Environment: WHIRL_TREES (default "native win64 win32"), WHIRL_TARGETS (build only
# these targets, for example Whirlmark), WHIRL_PACKAGES (the Debian packages to make sure
# of, default everything), WHIRL_JOBS, WHIRL_CMAKE_ARGS (more CMake arguments for every
# tree, shell-quoted, for example "-DWHIRL_SIGN_PKCS12=/keys/release.p12"; a tree is
# configured again when they change, and settings the old ones made go back to their
# defaults), WHIRL_BUILD_ROOT (where the trees go, default build/ in the source tree).
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck disable=SC2086
"$top/scripts/deps.sh" ${WHIRL_PACKAGES:-}
jobs=${WHIRL_JOBS:-$(nproc)}
trees=${WHIRL_TREES:-native win64 win32}
root=${WHIRL_BUILD_ROOT:-$top/build}
eval "extra=(${WHIRL_CMAKE_ARGS:-})"
configure() {  # configure <tree> [cmake args...]: only a tree that is built, once per WHIRL_CMAKE_ARGS
  local tree=$1; shift
  [[ " $trees " == *" $tree "* ]] || return 0
  local dir=$root/$tree record=$root/$tree/whirl-cmake-args
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S "$top" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" "${extra[@]}" >/dev/null
  elif [ "$(cat "$record" 2>/dev/null)" != "${WHIRL_CMAKE_ARGS:-}" ]; then
    # Settings the previous arguments made are dropped, then the new ones apply.
    local old unset=() arg
    eval "old=($(cat "$record" 2>/dev/null))"
    for arg in "${old[@]}"; do
      [[ $arg == -D* ]] && { arg=${arg#-D}; unset+=(-U "${arg%%[:=]*}"); }
    done
    cmake "${unset[@]}" "${extra[@]}" "$dir" >/dev/null
  fi
  printf '%s' "${WHIRL_CMAKE_ARGS:-}" >"$record"
}
configure native -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang
configure win64 -DCMAKE_TOOLCHAIN_FILE="$top/cmake/toolchain-mingw-x86_64.cmake"
configure win32 -DCMAKE_TOOLCHAIN_FILE="$top/cmake/toolchain-mingw-i686.cmake" -DBUILD_TESTING=OFF \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_EXE_LINKER_FLAGS_RELEASE=-s
# An i686 tree configured with CMAKE_EXE_LINKER_FLAGS=-s lost the toolchain's -static.
if grep -qx 'CMAKE_EXE_LINKER_FLAGS:STRING=-s' "$root/win32/CMakeCache.txt" 2>/dev/null; then
  cmake -U CMAKE_EXE_LINKER_FLAGS -DCMAKE_EXE_LINKER_FLAGS_RELEASE=-s "$root/win32" >/dev/null
fi
for tree in $trees; do
  echo "build: $tree"
  # shellcheck disable=SC2086
  cmake --build "$root/$tree" -j "$jobs" ${WHIRL_TARGETS:+--target $WHIRL_TARGETS}
done
if [[ " $trees " == *" win32 "* ]] && [ -z "${WHIRL_TARGETS:-}" ]; then
  echo "build: medium in $root/win32/medium; published files:"
  sed 's/^/build:   /' "$root/win32/SHA256SUMS"
fi
