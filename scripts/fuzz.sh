#!/usr/bin/env bash
# Runs a fuzz target (build/native) for a while: scripts/fuzz.sh [seconds] [target]
# The target is model_reader (the 3DS reader, the default) or install_trust (the install
# journal, its seal, the record and the layout checks). New inputs go to
# build/native/fuzz-corpus[-target], seeded from the target's committed corpus, which is
# not changed. Prints libFuzzer's final statistics.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
target=${2:-model_reader}
"$top/scripts/deps.sh"
[ -f "$top/build/native/CMakeCache.txt" ] ||
  cmake -S "$top" -B "$top/build/native" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang >/dev/null
cmake --build "$top/build/native" -j 2 --target "${target}_fuzz"
if [ "$target" = model_reader ]; then
  work=$top/build/native/fuzz-corpus seed=$top/tests/fuzz/corpus dict=(-dict="$top/tests/fuzz/model_reader.dict")
else
  work=$top/build/native/fuzz-corpus-$target seed=$top/tests/fuzz/install_corpus dict=()
fi
mkdir -p "$work" "$top/build/native/fuzz-artifacts"
cp -n "$seed"/* "$work"/
exec "$top/build/native/tests/fuzz/${target}_fuzz" -max_total_time="$seconds" -print_final_stats=1 \
  "${dict[@]}" -artifact_prefix="$top/build/native/fuzz-artifacts/" "$work"
