#!/usr/bin/env bash
# vardelume-cli beside shuf, in one run: 10 million uniform lines from 1 to 6 and 10 million
# Gaussian lines into /dev/null, the best wall time of several runs each. Prints figures; it
# judges nothing. Goals: uniform at least 3 times as fast as shuf, Gaussian in at most 1 s.
#   bench/bench_cli.sh [PROGRAM [RUNS]]    default build/linux/cli/vardelume-cli, 5 runs
#   cmake --build build/linux --target bench_cli
set -euo pipefail
program=${1:-$(dirname "$0")/../build/linux/cli/vardelume-cli}
runs=${2:-5}
lines=10000000
[ -x "$program" ] || {
    echo "no program at $program; build it first" >&2
    exit 1
}

# The best wall time of the command over the runs, in seconds.
best_of() {
    local best="" start end elapsed
    for ((i = 0; i < runs; i++)); do
        start=$(date +%s%N)
        "$@" >/dev/null
        end=$(date +%s%N)
        elapsed=$((end - start))
        if [ -z "$best" ] || [ $elapsed -lt $best ]; then
            best=$elapsed
        fi
    done
    awk -v ns="$best" 'BEGIN { printf "%.3f", ns / 1e9 }'
}

shuf_time=$(best_of shuf -i 1-6 -r -n $lines)
uniform_time=$(best_of "$program" uniform 1 6 $lines)
gaussian_time=$(best_of "$program" gaussian $lines)
speedup=$(awk -v a="$shuf_time" -v b="$uniform_time" 'BEGIN { printf "%.1f", a / b }')

echo "10,000,000 lines into /dev/null, best of $runs runs, on $(nproc) cores:"
printf '  %-40s %7s s\n' "shuf -i 1-6 -r -n $lines" "$shuf_time"
printf '  %-40s %7s s   %sx as fast as shuf (goal: 3x)\n' \
    "vardelume-cli uniform 1 6 $lines" "$uniform_time" "$speedup"
printf '  %-40s %7s s   (goal: at most 1 s)\n' "vardelume-cli gaussian $lines" "$gaussian_time"
