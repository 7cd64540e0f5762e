// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// How a caption's pixel is made from its coverage: the way the painter blends
// glyphs of a colour over a background, one glyph after the other. The
// picture generator checks with it that the captions it keeps give the
// painter's own pixels; the window tints the captions with it.
#pragma once

#include <QColor>

namespace quelvara {

// A pixel's coverage by the first glyph drawn on it and by one drawn over
// that, each 0 to 255.
struct CaptionCoverage {
    int first;
    int second;
};

// x × coverage / 255, rounded, on each 8-bit channel of a packed pixel.
inline QRgb weighted(QRgb pixel, int coverage)
{
    QRgb result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint t = ((pixel >> shift) & 0xFFu) * uint(coverage);
        result |= (((t + (t >> 8) + 0x80u) >> 8) & 0xFFu) << shift;
    }
    return result;
}

// colour, premultiplied, over destination, weighted by coverage.
inline QRgb blendOnce(QRgb destination, QRgb premultipliedColour, int coverage)
{
    if (coverage == 0)
        return destination;
    if (coverage == 255 && qAlpha(premultipliedColour) == 255)
        return premultipliedColour;
    const QRgb source = weighted(premultipliedColour, coverage);
    return source + weighted(destination, 255 - qAlpha(source));
}

// The opaque pixel text of colour leaves over background.
inline QRgb blendCaptionPixel(QRgb background, QRgb colour, CaptionCoverage coverage)
{
    const QRgb premultiplied = qPremultiply(colour);
    return blendOnce(
        blendOnce(background | 0xFF000000u, premultiplied, coverage.first), premultiplied, coverage.second);
}

} // namespace quelvara
