#!/usr/bin/env bash
# Builds everything (native Qt build, sanitizer build, Windows cross build) and runs every test.
# Installs the Debian packages it needs first (as root). Ends with a table of its steps and their
# times.
#
# The steps overlap where one of them mostly waits: a build's scripted sessions spend their time
# on the about window's four seconds and on windows coming and going, so the next build compiles
# beside them. A step that runs beside another writes to build/logs/STEP.log, which is printed
# whole when the step ends, so no two steps' lines mix.
set -euo pipefail
cd "$(dirname "$0")/.."

# Every test runs on displays and in wine prefixes of its own making: a desktop, a compositor or
# a prefix named by the caller's environment (a developer's own, or one that has since gone)
# would be shared with whatever else uses it.
unset DISPLAY WAYLAND_DISPLAY WINEPREFIX

started=$SECONDS
logs=build/logs
mkdir -p "$logs"
rm -f "$logs"/*.log

# One row a step: name, when it started and how long it took, from the start of the run.
declare -a row_name=() row_start=() row_took=() row_status=()
declare -A bg_pid=() bg_row=()

print_table() {
    local i
    echo
    printf '%-58s %7s %7s  %s\n' "step" "start" "took" "result"
    for i in "${!row_name[@]}"; do
        printf '%-58s %6ss %6ss  %s\n' "${row_name[$i]}" "${row_start[$i]}" \
            "${row_took[$i]:-?}" "${row_status[$i]:-running}"
    done
    printf '%-58s %7s %6ss\n' "All steps" "" "$((SECONDS - started))"
}

# Ends whatever still runs beside a step that failed, then shows the table.
finish() {
    local status=$? pid
    for pid in "${bg_pid[@]}"; do
        kill -- "-$pid" 2>/dev/null || kill "$pid" 2>/dev/null || true
    done
    [ "$status" -eq 0 ] || print_table
    if declare -F wine_env_stop >/dev/null; then wine_env_stop; fi
}
trap finish EXIT

# step NAME COMMAND...: runs the command in the foreground, its output on the terminal.
step() {
    local name=$1 i=${#row_name[@]} status=0 t0=$SECONDS
    shift
    row_name[i]=$name
    row_start[i]=$((t0 - started))
    echo "== $name =="
    "$@" || status=$?
    row_took[i]=$((SECONDS - t0))
    if [ "$status" -ne 0 ]; then
        row_status[i]="FAILED ($status)"
        echo "== $name: FAILED after ${row_took[i]} s ==" >&2
        exit 1
    fi
    row_status[i]=ok
    echo "== $name: ${row_took[i]} s =="
}

# beside KEY NAME COMMAND...: starts the command in the background, in a process group of its
# own, its output in build/logs/KEY.log.
beside() {
    local key=$1 name=$2 i=${#row_name[@]}
    shift 2
    row_name[i]=$name
    row_start[i]=$((SECONDS - started))
    echo "== $name: started beside the next steps (build/logs/$key.log) =="
    set -m
    ( t0=$SECONDS; status=0; "$@" || status=$?; echo "$status $((SECONDS - t0))" >"$logs/$key.done"; exit "$status" ) \
        >"$logs/$key.log" 2>&1 </dev/null &
    set +m
    bg_pid[$key]=$!
    bg_row[$key]=$i
}

# await KEY: waits for a step started with beside, prints its log, and fails the run with it.
await() {
    local key=$1 i=${bg_row[$1]} status took
    wait "${bg_pid[$key]}" || true
    unset "bg_pid[$key]"
    read -r status took <"$logs/$key.done" || status=1 took=?
    row_took[i]=$took
    echo "== ${row_name[i]} (beside the steps above; its output follows) =="
    cat "$logs/$key.log"
    if [ "$status" -ne 0 ]; then
        row_status[i]="FAILED ($status)"
        echo "== ${row_name[i]}: FAILED after $took s ==" >&2
        exit 1
    fi
    row_status[i]=ok
    echo "== ${row_name[i]}: $took s =="
}

# A bus daemon that a test started and left behind would outlive the run; none may.
bus_daemons() { { pgrep -x dbus-daemon; pgrep -x dbus-launch; } | sort; }
buses_before=$(bus_daemons || true)

build() { cmake --preset "$1" && cmake --build --preset "$1"; }

step "Installing what the build and the tests need" scripts/install-deps.sh test
step "Native Linux build (Qt 6)" build linux
beside linux "Native Linux tests" ctest --preset linux
step "Sanitizer build (AddressSanitizer, UBSan, fuzz targets)" build asan
beside asan "Sanitizer tests" ctest --preset asan
step "64-bit Windows build" build windows
await linux
# A display and a prepared wine prefix for the Windows tests; stopped again on exit.
# shellcheck source=wine-env.sh
source scripts/wine-env.sh
step "Windows tests under wine" ctest --preset windows
step "Windows packages" cpack --preset windows
step "The same keys typed into both programs" \
    bash tests/e2e/same_keys.sh build/linux/app/vardelume build/windows/app/Vardelume.exe
step "The fuzzer's seed inputs replayed on both backends" \
    bash tests/replay/compare.sh build/linux/tests/replay/form_replay \
    build/windows/tests/replay/form_replay.exe
await asan

left=$(comm -13 <(printf '%s\n' "$buses_before") <(bus_daemons || true) | grep . || true)
if [ -n "$left" ]; then
    echo "FAIL: the tests left bus daemons running:" >&2
    ps -o pid,args -p "$(printf '%s\n' "$left" | paste -sd,)" >&2 || true
    exit 1
fi
print_table
