#!/usr/bin/python3
"""Builds the two faces the controller ships from Debian's font packages.

UI face: OSP-DIN (fonts-opendin, OFL). Its figures are proportional and it has no tabular-figures
feature, so the copy we ship widens every digit to the common digit advance (outline centred in the
new advance): read-outs and tables then keep their columns.

Mono face: the upright regular file of Courier Prime (fonts-courier-prime, OFL). Debian's files all
carry the same family, style and weight names, so a font matcher can pick the Bold Italic glyphs
for the plain family; the copy we ship gets a family of its own and a correct weight.

Both copies are modified, so under the OFL they are renamed ("Delvo DIN", "Delvo Mono"); copyright
and licence records are kept.

usage: prepare_fonts.py DIN_SOURCE MONO_SOURCE OUT_DIR
"""
import os
import sys

from fontTools.ttLib import TTFont

UI_FAMILY = "Delvo DIN"
MONO_FAMILY = "Delvo Mono"


def rename(font, family):
    name = font["name"]
    for record_id in (16, 17, 21, 22):
        name.removeNames(nameID=record_id)
    ps_name = family.replace(" ", "") + "-Regular"
    for platform, encoding, language in ((3, 1, 0x409), (1, 0, 0)):
        name.setName(family, 1, platform, encoding, language)
        name.setName("Regular", 2, platform, encoding, language)
        name.setName(family + " Regular", 3, platform, encoding, language)
        name.setName(family, 4, platform, encoding, language)
        name.setName(ps_name, 6, platform, encoding, language)
    os2 = font["OS/2"]
    os2.usWeightClass = 400
    os2.fsSelection = (os2.fsSelection & ~0b1100001) | 0b1000000  # REGULAR, not italic or bold
    font["head"].macStyle = 0
    if "CFF " in font:
        cff = font["CFF "].cff
        cff.fontNames = [ps_name]
        top = cff.topDictIndex[0]
        top.FamilyName = family
        top.FullName = family + " Regular"
        top.Weight = "Regular"


def make_digits_tabular(font):
    """Gives every digit the widest digit advance, shifting each outline to stay centred."""
    cmap = font.getBestCmap()
    hmtx = font["hmtx"]
    glyf = font["glyf"]
    digits = [cmap[ord(c)] for c in "0123456789"]
    advance = max(hmtx[g][0] for g in digits)
    for glyph_name in digits:
        width, lsb = hmtx[glyph_name]
        shift = (advance - width) // 2
        if shift == 0 and width == advance:
            continue
        glyph = glyf[glyph_name]
        if glyph.numberOfContours > 0:
            glyph.coordinates.translate((shift, 0))
            glyph.recalcBounds(glyf)
        hmtx[glyph_name] = (advance, lsb + shift)


def main():
    din_source, mono_source, out_dir = sys.argv[1:4]
    os.makedirs(out_dir, exist_ok=True)

    din = TTFont(din_source)
    make_digits_tabular(din)
    rename(din, UI_FAMILY)
    din.save(os.path.join(out_dir, "DelvoDin.ttf"))

    mono = TTFont(mono_source)
    rename(mono, MONO_FAMILY)
    mono.save(os.path.join(out_dir, "DelvoMono.otf"))


if __name__ == "__main__":
    main()
