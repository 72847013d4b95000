#!/usr/bin/env bash
# Runs a fuzz target (build/native) for a while: scripts/fuzz.sh [seconds] [target]
# Targets: model_reader (the 3DS reader, the default), install_trust (the install journal,
# its seal, the record and the layout checks) and payload (the unpacker and the payload
# table of the single-file Setup). New inputs go to build/native/fuzz-corpus[-target],
# seeded from the target's committed corpus, which is not changed. Prints libFuzzer's
# final statistics.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
target=${2:-model_reader}
[ -f "$top/build/native/CMakeCache.txt" ] ||
  cmake -S "$top" -B "$top/build/native" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang >/dev/null
case $target in
  model_reader) seeds=$top/tests/fuzz/corpus work=$top/build/native/fuzz-corpus
                options=(-dict="$top/tests/fuzz/model_reader.dict") ;;
  install_trust) seeds=$top/tests/fuzz/install_corpus work=$top/build/native/fuzz-corpus-install_trust options=() ;;
  payload) seeds=$top/tests/fuzz/payload_corpus work=$top/build/native/fuzz-corpus-payload options=() ;;
  *) echo "fuzz.sh: no target $target (model_reader, install_trust, payload)" >&2; exit 2 ;;
esac
cmake --build "$top/build/native" -j 2 --target "${target}_fuzz"
mkdir -p "$work" "$top/build/native/fuzz-artifacts"
cp -n "$seeds"/* "$work"/
exec "$top/build/native/tests/fuzz/${target}_fuzz" -max_total_time="$seconds" -print_final_stats=1 \
  "${options[@]}" -artifact_prefix="$top/build/native/fuzz-artifacts/" "$work"
