#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
# SPDX-License-Identifier: GPL-3.0-or-later

"""Writes the pointer the X server shows now as a PAM file (32-bit RGBA,
straight alpha) and prints its hotspot as "X Y".

    pointer-image.py OUT.pam

The server keeps the pointer as premultiplied ARGB (XFixes); a pixel of the
program's cursors is either opaque or transparent, so the alpha is undone
only where it is neither."""
import sys

from Xlib import display


def main():
    connection = display.Display()
    if not connection.has_extension("XFIXES"):
        sys.exit("pointer-image.py: the X server has no XFIXES")
    connection.xfixes_query_version()
    image = connection.xfixes_get_cursor_image(connection.screen().root)
    width, height = image.width, image.height
    pixels = bytearray()
    for argb in image.cursor_image:
        alpha = (argb >> 24) & 0xFF
        channels = [(argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF]
        if 0 < alpha < 255:
            channels = [min(255, value * 255 // alpha) for value in channels]
        pixels += bytes(channels + [alpha])
    with open(sys.argv[1], "wb") as out:
        out.write(f"P7\nWIDTH {width}\nHEIGHT {height}\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n".encode())
        out.write(pixels)
    print(image.xhot, image.yhot)


if __name__ == "__main__":
    main()
