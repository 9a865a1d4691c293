#!/usr/bin/env bash
# Builds the portable zip and the installer from a finished Windows build into OUT_DIR and checks
# the zip: one folder holding exactly the executable, the pictures, byte for byte, and
# vardelume-cli.exe beside them, and both executables still hardened after stripping.
#   check_packages.sh CPACK BUILD_DIR OUT_DIR PACKAGE_NAME PICTURES_SOURCE_DIR PYTHON PE_CHECK
set -euo pipefail
cpack=$1 build_dir=$2 out_dir=$3 name=$4 pictures=$5 python=$6 pe_check=$7
cmake=$(dirname "$cpack")/cmake

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

rm -rf "$out_dir"
mkdir -p "$out_dir"
"$cpack" -G "ZIP;NSIS" --config "$build_dir/CPackConfig.cmake" -B "$out_dir"

zip="$out_dir/$name.zip"
installer="$out_dir/$name.exe"
[ -s "$zip" ] || fail "no portable zip at $zip"
[ -s "$installer" ] || fail "no installer at $installer"
[ "$(head -c 2 "$installer")" = MZ ] || fail "$installer is no Windows program"

expected=$(
    echo "$name/Vardelume.exe"
    echo "$name/vardelume-cli.exe"
    for picture in "$pictures"/*; do
        echo "$name/pictures/$(basename "$picture")"
    done
)
listed=$(cd "$out_dir" && "$cmake" -E tar tf "$zip" | grep -v '/$' | sort)
if [ "$listed" != "$(sort <<<"$expected")" ]; then
    echo "the zip holds:" >&2
    echo "$listed" >&2
    fail "the zip does not hold exactly the program, its pictures and vardelume-cli.exe"
fi

portable="$out_dir/portable"
mkdir -p "$portable"
(cd "$portable" && "$cmake" -E tar xf "$zip")
for picture in "$pictures"/*; do
    cmp "$picture" "$portable/$name/pictures/$(basename "$picture")" ||
        fail "pictures/$(basename "$picture") differs in the zip"
done
"$python" "$pe_check" "$portable/$name/Vardelume.exe"
"$python" "$pe_check" --console "$portable/$name/vardelume-cli.exe"
echo "packages: $zip, $installer"
