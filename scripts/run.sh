#!/usr/bin/env bash
# Builds the native Linux program and starts it. Installs the Debian packages it needs first.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh build
cmake --preset linux >/dev/null
cmake --build build/linux --target Vardelume

program=build/linux/app/vardelume
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: this machine shows no windows." >&2
    echo "To run the program on a virtual display:  xvfb-run -s '-screen 0 1280x1024x24' $program" >&2
    echo "(then look at it with a screenshot tool such as: xwd -root -display :99 | convert xwd:- shot.png)" >&2
    exit 1
fi
exec "$program"
