#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
# SPDX-License-Identifier: GPL-3.0-or-later

"""Makes the program's typeface files from the Play typeface.

The Open Font License reserves the name "Play" for the original, so the copy
the program carries is renamed "Quelvara Sans". Only the naming table changes;
outlines, metrics, hinting and every other table are copied byte for byte, so
text is drawn exactly as with the original. A different family name also keeps
an installed copy of Play from being drawn in its place.

    tools/rename-typeface.py /usr/share/fonts/truetype/play assets/fonts

Needs fontTools (Debian: python3-fonttools). Run by hand; the results are
kept in the repository.
"""
import sys
from pathlib import Path

from fontTools.ttLib import TTFont

FAMILY = "Quelvara Sans"
POSTSCRIPT = "QuelvaraSans"

# The original's trademark notice (7) names the reserved name and does not
# apply to the renamed face; copyright, designer, vendor and licence stay.
DROPPED = {7}


def rename(source: Path, target: Path, style: str) -> None:
    font = TTFont(source, recalcBBoxes=False, recalcTimestamp=False)
    names = font["name"]
    full = FAMILY if style == "Regular" else f"{FAMILY} {style}"
    replacements = {
        1: FAMILY,
        3: f"{POSTSCRIPT}-{style} 1.002",
        4: full,
        6: f"{POSTSCRIPT}-{style}",
    }
    names.names = [record for record in names.names if record.nameID not in DROPPED]
    for record in names.names:
        if record.nameID in replacements:
            record.string = replacements[record.nameID]
    for record in names.names:
        if record.nameID < 256 and "Play" in record.toUnicode() and record.nameID not in (0, 7, 8, 10, 11, 13):
            sys.exit(f"{source}: name {record.nameID} still says Play: {record.toUnicode()!r}")
    font.save(target)


def main() -> None:
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    source, target = Path(sys.argv[1]), Path(sys.argv[2])
    target.mkdir(parents=True, exist_ok=True)
    for style in ("Regular", "Bold"):
        rename(source / f"Play-{style}.ttf", target / f"{POSTSCRIPT}-{style}.ttf", style)


if __name__ == "__main__":
    main()
