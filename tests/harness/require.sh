# shellcheck shell=bash
# A script skips (exit 77, which ctest reports as skipped) rather than fails when a tool it
# drives is missing from the machine. Source it.
#   require_tools TOOL...

require_tools() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "SKIP: $tool is not installed (scripts/install-deps.sh test installs it)"
            exit 77
        fi
    done
}
