#!/usr/bin/env bash
# Feeds the shared random source's raw 64-bit words to dieharder (raw input on stdin, -g 200).
#   scripts/dieharder.sh            every test (dieharder -a): 30 minutes and more
#   scripts/dieharder.sh -d 0       the given dieharder options instead (here: one test)
# Builds the native tool sampling_stream first (build/linux, configured if missing) and installs
# Debian's dieharder when it is missing (as root).
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=apt.sh
. scripts/apt.sh

if ! command -v dieharder >/dev/null; then
    vardelume_apt_get install -y dieharder
fi
if [ ! -f build/linux/CMakeCache.txt ]; then
    cmake --preset linux >/dev/null
fi
cmake --build build/linux --target sampling_stream >/dev/null

if [ $# -eq 0 ]; then
    set -- -a
fi
# The stream writes until dieharder closes the pipe; only dieharder's own status counts.
set +o pipefail
build/linux/bench/sampling_stream | dieharder -g 200 "$@"
