#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
# SPDX-License-Identifier: GPL-3.0-or-later

"""Makes the italic face of the pages' Greek quantity symbols.

The Greek letters of GFS Artemisia Italic (Debian: fonts-gfs-artemisia) are
set where a page writes a Greek symbol, such as the density rho: its rho ends
in a tail bent to the right and has no spur at the top, so at body size it
cannot be taken for the italic p beside it, whose straight stem rises above
the bowl. Only the Greek and Coptic block is kept, so the Latin symbols stay
in the face they are set in; the outlines, metrics and hints of the letters
kept are the original's. The Open Font License reserves the name
"GFS Artemisia", so the subset is named "Quelvara Greek".

    tools/make-greek-face.py /usr/share/fonts/opentype/artemisia/GFSArtemisiaIt.otf assets/fonts

Needs fontTools (Debian: python3-fonttools). Run by hand; the result is kept
in the repository.
"""
import sys
from pathlib import Path

from fontTools import subset
from fontTools.ttLib import TTFont

FAMILY = "Quelvara Greek"
POSTSCRIPT = "QuelvaraGreek-Italic"

# The original's trademark notice (7) names the reserved name and goes; its
# names (1 to 4, 6, 16 to 18) are replaced below; copyright, designer,
# vendor and licence stay.
DROPPED = {7}


def main() -> None:
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    source, target = Path(sys.argv[1]), Path(sys.argv[2])
    font = TTFont(source, recalcBBoxes=False, recalcTimestamp=False)
    options = subset.Options()
    options.hinting = True
    options.name_IDs = ["*"]
    options.name_legacy = True
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.layout_features = []
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=range(0x0370, 0x0400))
    subsetter.subset(font)
    names = font["name"]
    replacements = {
        1: FAMILY,
        2: "Italic",
        3: f"{POSTSCRIPT} 1.1",
        4: f"{FAMILY} Italic",
        6: POSTSCRIPT,
        16: FAMILY,
        17: "Italic",
        18: f"{FAMILY} Italic",
    }
    names.names = [record for record in names.names if record.nameID not in DROPPED]
    for record in names.names:
        if record.nameID in replacements:
            record.string = replacements[record.nameID]
    if "CFF " in font:
        cff = font["CFF "].cff
        cff.fontNames = [POSTSCRIPT]
        top = cff.topDictIndex[0]
        top.FullName = f"{FAMILY} Italic"
        top.FamilyName = FAMILY
    for record in names.names:
        text = record.toUnicode()
        if record.nameID < 256 and "Artemisia" in text and record.nameID not in (0, 5, 7, 8, 9, 10, 11, 12, 13, 14):
            sys.exit(f"{source}: name {record.nameID} still says Artemisia: {text!r}")
    target.mkdir(parents=True, exist_ok=True)
    font.save(target / f"{POSTSCRIPT}.otf")


if __name__ == "__main__":
    main()
