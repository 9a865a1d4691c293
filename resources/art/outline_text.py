#!/usr/bin/env python3
"""Prints one SVG path that spells a text in a font, kerned as the font says.

The artwork keeps its lettering as outlines, so every machine renders the same pixels
whatever fonts it has. Run this only when a lettering changes and paste the path into
the SVG source. Two ways to place the text:

    outline_text.py FONT TEXT --em SIZE --left X --baseline Y [--tracking PX]
    outline_text.py FONT TEXT --height H --center X --baseline Y

The first sets a line of text at a font size; the second scales the ink so that it
stands H units above the baseline, centred on X (used for single figures).
Needs hb-shape (libharfbuzz-bin) and fontTools (python3-fonttools).
"""
import argparse
import json
import subprocess

from fontTools.pens.boundsPen import BoundsPen
from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont


def shape(font_path, text):
    """Glyph ids and offsets in font units, as HarfBuzz shapes the text."""
    return json.loads(subprocess.check_output(
        ["hb-shape", "--output-format=json", "--no-glyph-names", font_path, text]))


def ink_box(glyphs, order, shaped):
    """Ink bounds of the shaped run in font units, pen starting at 0."""
    pen = BoundsPen(glyphs)
    x = 0
    for item in shaped:
        glyphs[order[item["g"]]].draw(TransformPen(pen, (1, 0, 0, 1, x + item["dx"], item["dy"])))
        x += item["ax"]
    return pen.bounds


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("font")
    parser.add_argument("text")
    parser.add_argument("--baseline", type=float, required=True)
    parser.add_argument("--em", type=float)
    parser.add_argument("--left", type=float)
    parser.add_argument("--tracking", type=float, default=0.0)
    parser.add_argument("--height", type=float)
    parser.add_argument("--center", type=float)
    args = parser.parse_args()

    font = TTFont(args.font)
    glyphs = font.getGlyphSet()
    order = font.getGlyphOrder()
    shaped = shape(args.font, args.text)
    if args.height is not None:
        x_min, _, x_max, y_max = ink_box(glyphs, order, shaped)
        scale = args.height / y_max
        left = args.center - (x_min + x_max) / 2 * scale
    else:
        scale = args.em / font["head"].unitsPerEm
        left = args.left

    svg_pen = SVGPathPen(glyphs, ntos=lambda v: f"{v:.2f}".rstrip("0").rstrip("."))
    pen_x = left
    for item in shaped:
        # Font units grow upwards, SVG rows downwards.
        placed = TransformPen(svg_pen, (scale, 0, 0, -scale, pen_x + item["dx"] * scale,
                                        args.baseline - item["dy"] * scale))
        glyphs[order[item["g"]]].draw(placed)
        pen_x += item["ax"] * scale + args.tracking
    print(svg_pen.getCommands())


if __name__ == "__main__":
    main()
