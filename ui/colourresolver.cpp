// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "colourresolver.h"

namespace quelvara {

namespace {

constexpr ColourWord SystemBit = 0x80000000u;

} // namespace

QColor resolveColour(ColourWord word, const QPalette& palette)
{
    // Red is the low byte: 0x00FF8000 gives red 0x00, green 0x80 and blue 0xFF.
    if (!(word & SystemBit))
        return QColor(int(word & 0xFF), int(word >> 8 & 0xFF), int(word >> 16 & 0xFF));
    // A system word resolves only when it equals one of these three cases, and every other system
    // word is black.
    switch (word) {
    case SystemDesktop:
        return DesktopFallback;
    case SystemHighlightText:
        return palette.color(QPalette::Active, QPalette::HighlightedText);
    case SystemButtonText:
        return palette.color(QPalette::Active, QPalette::ButtonText);
    default:
        return Qt::black;
    }
}

} // namespace quelvara
