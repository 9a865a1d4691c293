#!/usr/bin/env bash
# Release files that depend on neither the build folder nor the time. Given the packages that a
# first packaging run wrote into FIRST_DIR, with SHA256SUMS and the .buildinfo record beside them:
#  - SHA256SUMS holds the packages' sums;
#  - packaging the same build again, a day, an hour and a minute later by the clock that cpack
#    sees (faketime), in another time zone and with another umask, gives the same bytes: the
#    packages, SHA256SUMS and the record;
#  - no package names the source or the build folder, and every entry in them carries the
#    release's time (inspect_release_files.py).
#   check_release_files.sh CPACK BUILD_DIR GENERATORS FIRST_DIR OUT_DIR PYTHON SOURCE_DIR [7ZZ]
set -euo pipefail
cpack=$1 build_dir=$2 generators=$3 first=$4 out_dir=$5 python=$6 source_dir=$7 seven_zip=${8:-}
here=$(cd "$(dirname "$0")" && pwd)

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

[ -s "$first/SHA256SUMS" ] || fail "no SHA256SUMS beside the packages in $first"
mapfile -t packages < <(awk '{ print $2 }' "$first/SHA256SUMS")
[ ${#packages[@]} -gt 0 ] || fail "$first/SHA256SUMS names no package"
(cd "$first" && sha256sum --quiet --strict -c SHA256SUMS) || fail "SHA256SUMS does not match"
records=("$first"/*.buildinfo)
[ -s "${records[0]}" ] || fail "no .buildinfo record beside the packages in $first"
epoch=$(sed -n 's/^Source-Date-Epoch: //p' "${records[0]}")
[[ $epoch =~ ^[0-9]+$ ]] || fail "the record names no Source-Date-Epoch"
echo "ok   SHA256SUMS holds ${packages[*]}; the release's time is $(date -u -d "@$epoch")"

# NO_FAKE_STAT: only the clock is moved; the files' own times are read as they are.
rm -rf "$out_dir"
mkdir -p "$out_dir"
(
    umask 0027
    TZ=Pacific/Kiritimati NO_FAKE_STAT=1 faketime -f +90060 \
        "$cpack" -G "$generators" --config "$build_dir/CPackConfig.cmake" -B "$out_dir"
) >"$out_dir/cpack.log" 2>&1 || {
    cat "$out_dir/cpack.log" >&2
    fail "packaging again under faketime failed"
}

# A difference shows as a listing of the archive's entries, where times, modes and orders stand
# out, or as the differing bytes.
list_entries() {
    case "$1" in
    *.deb) dpkg-deb --fsys-tarfile "$1" | tar -tv --full-time ;;
    *.zip) "$python" -m zipfile -l "$1" ;;
    esac
}
same=0
for file in "${packages[@]}" SHA256SUMS "$(basename "${records[0]}")"; do
    if cmp -s "$first/$file" "$out_dir/$file"; then
        same=$((same + 1))
        continue
    fi
    echo "--- $file differs; first and second packaging:" >&2
    case "$file" in
    *.deb | *.zip) diff <(list_entries "$first/$file") <(list_entries "$out_dir/$file") ;;
    *.exe) cmp -l "$first/$file" "$out_dir/$file" | head -20 ;;
    *) diff "$first/$file" "$out_dir/$file" ;;
    esac >&2 || true
done
[ $same -eq $((${#packages[@]} + 2)) ] ||
    fail "packaging the same build again, at another time, gave other bytes"
echo "ok   packaged again under another clock, time zone and umask: the same bytes"

"$python" "$here/inspect_release_files.py" --epoch "$epoch" --folder "$source_dir" \
    --folder "$build_dir" ${seven_zip:+--seven-zip "$seven_zip"} "${packages[@]/#/$first/}"
