// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The menu captions, drawn at build time. The program shows each entry's
// caption as a bitmap and never lays out text itself, so it needs no font
// machinery at all.
#pragma once

#include <QColor>
#include <QImage>

namespace quelvara::tools {

// Every entry's caption in both looks, normal then selected, entry after
// entry in their fixed order, each in a cell of CaptionCellWidth ×
// CaptionCellHeight pixels (times scale), drawn and clipped exactly as an
// entry of that size draws its text: from the top-left corner, wrapped at
// spaces, in the menu font of the look's size.
//
// A cell holds the text's coverage, 0 to 255, in two layers side by side:
// the painter blends each glyph over what is already there, and the tracking
// makes neighbouring glyphs overlap, so a pixel can be blended twice. The
// left layer holds the first coverage of each pixel, the right one the
// coverage of a glyph drawn over it, or 0. The result is an 8-bit image
// whose palette is the grey ramp, so index and coverage are the same number.
// menuFont() must draw the built-in face. Throws std::runtime_error where
// the layers would not give the painter's pixels.
QImage captionMasks(int scale);

} // namespace quelvara::tools
