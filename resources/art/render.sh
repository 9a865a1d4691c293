#!/bin/sh
# Renders the program's pictures, its Windows icon and its desktop icons from the SVG
# sources beside this script. The renders are kept in the repository, so building the
# program never needs this script; run it after changing a drawing and commit the results.
#
# Needs rsvg-convert (librsvg2-bin), ImageMagick's convert (imagemagick) and icotool
# (icoutils): apt-get install librsvg2-bin imagemagick icoutils
set -eu

art=$(cd "$(dirname "$0")" && pwd)
resources=$(dirname "$art")
pictures=$resources/pictures
icons=$resources/icons/hicolor
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

for tool in rsvg-convert convert icotool; do
    command -v "$tool" >/dev/null || { echo "render.sh: $tool is missing" >&2; exit 1; }
done

# render SOURCE.svg WIDTH HEIGHT OUTPUT.png
render() {
    rsvg-convert --width "$2" --height "$3" --output "$4" "$art/$1"
}

# The drawing that looks best at a size: the three smallest sizes have pixel-fitted
# drawings, everything from 48 pixels up comes from the full drawing.
icon_source() {
    case $1 in
        16 | 24 | 32) echo "icon_$1.svg" ;;
        *) echo "icon.svg" ;;
    esac
}

# Pictures the windows show; the @2x files serve screens at twice the density.
mkdir -p "$pictures"
render title.svg 274 26 "$pictures/Rtitle.png"
render title.svg 548 52 "$pictures/Rtitle@2x.png"
render icon.svg 64 64 "$pictures/icon2.png"
render icon.svg 128 128 "$pictures/icon2@2x.png"
for scale in 1 2; do
    suffix=$([ "$scale" = 1 ] && echo "" || echo "@2x")
    render question.svg $((20 * scale)) $((39 * scale)) "$work/question$scale.png"
    # Full chroma and high quality: the red edges of the mark must not bleed into the white.
    convert "$work/question$scale.png" -background white -alpha remove -alpha off \
        -sampling-factor 1x1 -quality 95 -strip "$pictures/Question$suffix.jpg"
done

# Desktop icons for the freedesktop hicolor theme.
for size in 16 24 32 48 64 128 256; do
    mkdir -p "$icons/${size}x$size/apps"
    render "$(icon_source "$size")" "$size" "$size" "$icons/${size}x$size/apps/vardelume.png"
done
mkdir -p "$icons/scalable/apps"
cp "$art/icon.svg" "$icons/scalable/apps/vardelume.svg"

# Windows icon: three 256-colour images for old displays, then four true-colour images
# with alpha, 256 pixels first. All of them stay plain bitmaps with an AND mask: no PNG
# entries. A 256-colour image carries on/off transparency only, so its alpha is cut at
# half before the colours are reduced to a palette.
set --
for size in 48 32 16; do
    render "$(icon_source "$size")" "$size" "$size" "$work/true$size.png"
    convert "$work/true$size.png" -channel A -threshold 50% +channel \
        -background black -alpha background +dither -colors 256 "$work/palette$size.png"
    set -- "$@" --bit-depth=8 "$work/palette$size.png"
done
for size in 256 48 32 16; do
    [ -f "$work/true$size.png" ] || render "$(icon_source "$size")" "$size" "$size" "$work/true$size.png"
    set -- "$@" --bit-depth=32 "$work/true$size.png"
done
icotool --create --output="$resources/vardelume.ico" "$@"
icotool --list "$resources/vardelume.ico"
