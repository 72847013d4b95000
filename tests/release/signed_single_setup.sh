#!/usr/bin/env bash
# The signed single-file Setup installs and removes under 32-bit Wine: the i686 stage's
# single-file round trip (alone in a download folder, /S, the files compared with the
# medium's, removal by the entry's quiet command, a restart, the machine as before), run
# on a signed tree's medium and single file.
#   signed_single_setup.sh <signed i686 tree>
# Exit code: 0 passed; 77 32-bit Wine cannot run here; anything else failed.
set -u
top=$(cd "$(dirname "$0")/../.." && pwd)
tree=${1:?usage: signed_single_setup.sh <signed i686 tree>}
WHIRL_SMOKE_MEDIUM="$tree/medium" WHIRL_SMOKE_TESTS=single-file-round-trip \
  "$top/tests/i686/run-smoke.sh"
