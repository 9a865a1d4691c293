#!/usr/bin/env bash
# Builds everything (native Qt build, sanitizer build, Windows cross build) and runs every test.
# Installs the Debian packages it needs first (as root).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh test

echo "== Native Linux build (Qt 6) =="
cmake --workflow --preset linux

echo "== Native build with AddressSanitizer, UBSan and the fuzz targets =="
cmake --workflow --preset asan

echo "== 64-bit Windows build, tested under wine =="
# A display and a prepared wine prefix for the whole run; stopped again on exit.
source scripts/wine-env.sh
trap wine_env_stop EXIT
cmake --workflow --preset windows
