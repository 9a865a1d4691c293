#!/usr/bin/env bash
# The committed screenshots: every picture that the AppStream metadata or the README names is in
# docs/screenshots/, and every picture there is a PNG under 100 KB at least as large as the
# window it shows (the main window's form is 480 x 540, the about window's 300 x 150).
#   check_screenshots.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
shots=$source_dir/docs/screenshots
metainfo=$source_dir/packaging/linux/io.example.vardelume.metainfo.xml
readme=$source_dir/README.md
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Big-endian 32-bit number at byte OFFSET of FILE.
word_at() {
    od -An -tu1 -j "$2" -N4 "$1" | awk '{ print (($1 * 256 + $2) * 256 + $3) * 256 + $4 }'
}

named=$( (
    sed -n 's#.*<image>[^<]*/\([^/<]*\)</image>.*#\1#p' "$metainfo"
    grep -o 'docs/screenshots/[A-Za-z0-9_.-]*\.png' "$readme" | sed 's#.*/##' || true
) | sort -u)
[ -n "$(sed -n '/<screenshot type="default">/p' "$metainfo")" ] ||
    fail "the metadata has no default screenshot"
[ -n "$named" ] || fail "neither the metadata nor the README names a picture"
for name in $named; do
    [ -f "$shots/$name" ] || fail "$name is named, but not in docs/screenshots/"
done

for file in "$shots"/*.png; do
    [ -f "$file" ] || continue
    name=$(basename "$file")
    bytes=$(stat -c %s "$file")
    [ "$bytes" -lt 102400 ] || fail "$name is $bytes bytes, not under 100 KB"
    if [ "$(od -An -tx1 -N16 "$file" | tr -d ' \n')" != 89504e470d0a1a0a0000000d49484452 ]; then
        fail "$name is no PNG"
        continue
    fi
    width=$(word_at "$file" 16)
    height=$(word_at "$file" 20)
    case "$name" in
    *about*) min_width=300 min_height=150 ;;
    *) min_width=480 min_height=540 ;;
    esac
    if [ "$width" -lt $min_width ] || [ "$height" -lt $min_height ]; then
        fail "$name is ${width} x $height, smaller than its window's ${min_width} x $min_height"
    fi
    echo "ok   $name: ${width} x $height, $bytes bytes"
done

[ "$failures" -eq 0 ] || exit 1
