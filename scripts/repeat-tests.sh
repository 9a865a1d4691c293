#!/usr/bin/env bash
# Runs one ctest preset several times in a row, on the build as it stands, and prints for each
# entry how many runs it failed: a test that fails once in five runs is as red as one that always
# fails, and this is the way to see it.
#
#   scripts/repeat-tests.sh PRESET RUNS [--busy] [-- CTEST_ARGS...]
#
#   PRESET   a test preset (linux, windows, asan, dev, dev-windows); the Windows ones run under
#            wine, on a display and in a prefix that scripts/wine-env.sh prepares
#   RUNS     how many times to run it
#   --busy   two processes that keep both cores busy run beside every run, as on a loaded machine
#   CTEST_ARGS  passed on to ctest, for example -R '^soak' or -L e2e
#
# Each run's output goes to build/logs/repeat-PRESET-N.log. Ends with exit code 1 when any entry
# failed in any run.
set -uo pipefail
cd "$(dirname "$0")/.."

usage() {
    sed -n '5,12p' "$0" >&2
    exit 2
}
[ $# -ge 2 ] || usage
preset=$1 runs=$2
shift 2
busy=""
if [ "${1:-}" = --busy ]; then
    busy=1
    shift
fi
if [ "${1:-}" = -- ]; then
    shift
elif [ $# -gt 0 ]; then
    usage
fi
[[ $runs =~ ^[1-9][0-9]*$ ]] || usage

# The same environment as the test run's own: displays and prefixes of the tests' own making.
unset DISPLAY WAYLAND_DISPLAY WINEPREFIX
case "$preset" in
windows | dev-windows)
    # shellcheck source=wine-env.sh
    source scripts/wine-env.sh || exit 1
    ;;
esac

hogs=()
stop_hogs() {
    local pid
    for pid in "${hogs[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    hogs=()
}
finish() {
    stop_hogs
    if declare -F wine_env_stop >/dev/null; then wine_env_stop; fi
}
trap finish EXIT

build_dir=$(ctest --preset "$preset" -N 2>/dev/null | sed -n 's/^Test project //p')
[ -n "$build_dir" ] || { echo "no test preset \"$preset\", or its build is missing" >&2; exit 2; }
mapfile -t entries < <(ctest --preset "$preset" -N "$@" | sed -n 's/^ *Test *#[0-9]*: //p')
[ ${#entries[@]} -gt 0 ] || { echo "the preset lists no tests" >&2; exit 2; }

mkdir -p build/logs
declare -A failed=()
for entry in "${entries[@]}"; do failed[$entry]=0; done

for ((run = 1; run <= runs; run++)); do
    log=build/logs/repeat-$preset-$run.log
    if [ -n "$busy" ]; then
        yes >/dev/null &
        hogs+=($!)
        yes >/dev/null &
        hogs+=($!)
    fi
    started=$SECONDS
    ctest --preset "$preset" "$@" >"$log" 2>&1
    status=$?
    stop_hogs
    failures=()
    if [ "$status" -ne 0 ] && [ -f "$build_dir/Testing/Temporary/LastTestsFailed.log" ]; then
        mapfile -t failures < <(cut -d: -f2- "$build_dir/Testing/Temporary/LastTestsFailed.log")
    fi
    for entry in "${failures[@]}"; do
        failed[$entry]=$((${failed[$entry]:-0} + 1))
    done
    printf 'run %d of %d%s: %s in %d s%s\n' "$run" "$runs" "${busy:+ (beside two busy processes)}" \
        "$([ "$status" -eq 0 ] && echo passed || echo FAILED)" "$((SECONDS - started))" \
        "${failures[*]:+: ${failures[*]}}"
    [ "$status" -eq 0 ] || [ ${#failures[@]} -gt 0 ] || echo "  ctest failed before any entry did; see $log"
done

echo
printf '%-40s %s\n' "entry" "failed runs"
any=0
for entry in "${entries[@]}"; do
    printf '%-40s %d of %d\n' "$entry" "${failed[$entry]}" "$runs"
    [ "${failed[$entry]}" -eq 0 ] || any=1
done
exit "$any"
