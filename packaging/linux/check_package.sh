#!/usr/bin/env bash
# Builds the Debian package from a finished Linux build into OUT_DIR and checks it: exactly the
# files it should hold, the pictures byte for byte, stripped programs, dependencies found by
# dpkg-shlibdeps, and no error or warning from lintian.
#   check_package.sh CPACK BUILD_DIR OUT_DIR PACKAGE_FILE PICTURES_SOURCE_DIR
set -euo pipefail
cpack=$1 build_dir=$2 out_dir=$3 package=$4 pictures=$5

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

rm -rf "$out_dir"
mkdir -p "$out_dir"
"$cpack" -G DEB --config "$build_dir/CPackConfig.cmake" -B "$out_dir"
deb="$out_dir/$package"
[ -s "$deb" ] || fail "no package at $deb"

icons=(16x16 24x24 32x32 48x48 64x64 128x128 256x256)
expected=$(
    echo ./usr/bin/vardelume
    echo ./usr/bin/vardelume-cli
    echo ./usr/share/applications/vardelume.desktop
    echo ./usr/share/doc/vardelume/changelog.gz
    echo ./usr/share/doc/vardelume/copyright
    for size in "${icons[@]}"; do
        echo "./usr/share/icons/hicolor/$size/apps/vardelume.png"
    done
    echo ./usr/share/icons/hicolor/scalable/apps/vardelume.svg
    echo ./usr/share/man/man1/vardelume-cli.1.gz
    echo ./usr/share/man/man1/vardelume.1.gz
    echo ./usr/share/metainfo/io.example.vardelume.metainfo.xml
    for picture in "$pictures"/*; do
        echo "./usr/share/vardelume/pictures/$(basename "$picture")"
    done
)
listed=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort)
if [ "$listed" != "$(sort <<<"$expected")" ]; then
    diff <(sort <<<"$expected") <(echo "$listed") >&2 || true
    fail "the package does not hold exactly the files above (< expected, > held)"
fi
echo "ok   the package holds the $(wc -l <<<"$listed") files it should"

unpacked="$out_dir/unpacked"
dpkg-deb -x "$deb" "$unpacked"
for picture in "$pictures"/*; do
    cmp "$picture" "$unpacked/usr/share/vardelume/pictures/$(basename "$picture")" ||
        fail "pictures/$(basename "$picture") differs in the package"
done
for program in vardelume vardelume-cli; do
    file -b "$unpacked/usr/bin/$program" | grep -q ', stripped' ||
        fail "/usr/bin/$program is not stripped: $(file -b "$unpacked/usr/bin/$program")"
done
echo "ok   pictures as in the source, programs stripped"

depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libstdc++6 libqt6widgets6 libcanberra0; do
    grep -q "\b$library\b" <<<"$depends" || fail "Depends lacks $library: $depends"
done
echo "ok   Depends: $depends"
recommends=$(dpkg-deb -f "$deb" Recommends)
for package in qt6-wayland sound-theme-freedesktop libcanberra-pulse; do
    grep -q "\b$package\b" <<<"$recommends" || fail "Recommends lacks $package: $recommends"
done
echo "ok   Recommends: $recommends"

# Run as root lintian says so on its error output; that note is no finding.
lintian --fail-on error,warning --info "$deb" || fail "lintian found errors or warnings"
echo "ok   lintian: no error and no warning"
echo "package: $deb"
