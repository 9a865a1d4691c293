#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, when they are missing.
# Usage: scripts/install-deps.sh [build|test|shots]
#   test adds the tools the test run needs (with the compositors of the Wayland sessions: sway,
#   GNOME Shell and KWin), shots those of scripts/screenshots.sh
set -euo pipefail
# shellcheck source=apt.sh
. "$(dirname "${BASH_SOURCE[0]}")/apt.sh"

build_packages=(
    cmake ninja-build g++ clang-19 libclang-rt-19-dev llvm-19 python3 strace
    libgtest-dev libgmock-dev googletest libbenchmark-dev libpcg-cpp-dev
    qt6-base-dev qt6-base-private-dev libwayland-dev libgl-dev libcanberra-dev libfontconfig-dev
    pkgconf
    mingw-w64 g++-mingw-w64-x86-64-posix
    wine wine64 xvfb xauth xdotool x11-utils xclip procps fonts-dejavu-core libxdamage-dev
)
test_packages=(
    desktop-file-utils appstream nsis zip dpkg-dev lintian file openbox faketime 7zip
    sway xwayland x11-xkb-utils wtype wl-clipboard qt6-wayland libcanberra-pulse pulseaudio
    pulseaudio-utils gnome-shell kwin-wayland kwin-style-breeze python3-gi dbus-daemon
    at-spi2-core gir1.2-atspi-2.0
    libglib2.0-bin
)
shot_packages=(
    openbox imagemagick optipng
)

wanted=("${build_packages[@]}")
case "${1:-build}" in
test) wanted+=("${test_packages[@]}") ;;
shots) wanted+=("${shot_packages[@]}") ;;
esac

missing=()
for p in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    echo "All needed Debian packages are installed."
    exit 0
fi

echo "Installing missing Debian packages: ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
    echo "Run this as root (or with sudo) to install them." >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
vardelume_apt_get update -qq
vardelume_apt_get install -y -qq --no-install-recommends "${missing[@]}"
