#!/usr/bin/env bash
# Builds everything (native Qt build, sanitizer build, Windows cross build) and runs every test.
# Installs the Debian packages it needs first (as root). Prints how long each step took.
set -euo pipefail
cd "$(dirname "$0")/.."

started=$SECONDS
step_started=$SECONDS
step() {
    if [ -n "${step_name:-}" ]; then
        echo "== $step_name: $((SECONDS - step_started)) s =="
    fi
    step_name=$1
    step_started=$SECONDS
    [ -z "$step_name" ] || echo "== $step_name =="
}

# A bus daemon that a test started and left behind would outlive the run; none may.
bus_daemons() { { pgrep -x dbus-daemon; pgrep -x dbus-launch; } | sort; }
buses_before=$(bus_daemons || true)

step "Installing what the build and the tests need"
scripts/install-deps.sh test

step "Native Linux build (Qt 6)"
cmake --workflow --preset linux

step "Native build with AddressSanitizer, UBSan and the fuzz targets"
cmake --workflow --preset asan

step "64-bit Windows build, tested under wine"
# A display and a prepared wine prefix for the whole run; stopped again on exit.
source scripts/wine-env.sh
trap wine_env_stop EXIT
cmake --workflow --preset windows

step "The same keys typed into both programs"
bash tests/e2e/same_keys.sh build/linux/app/vardelume build/windows/app/Vardelume.exe

step "The form fuzzer's seed corpus replayed on both backends, state by state"
bash tests/replay/compare.sh build/linux/tests/replay/form_replay \
    build/windows/tests/replay/form_replay.exe
step ""

left=$(comm -13 <(printf '%s\n' "$buses_before") <(bus_daemons || true) | grep . || true)
if [ -n "$left" ]; then
    echo "FAIL: the tests left bus daemons running:" >&2
    ps -o pid,args -p "$(printf '%s\n' "$left" | paste -sd,)" >&2 || true
    exit 1
fi
echo "== All steps: $((SECONDS - started)) s =="
