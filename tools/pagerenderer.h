// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// Renders a page source to a 405 × 253 picture in the pages' look: black
// background, green body text, white framed formulas, white line drawings.
// The text is drawn smooth-edged, but every pixel that a letter covers for
// the most part is the text's designed colour itself (BodyTextColour or
// white), not a darker shade: see StemCoverage.
#pragma once

#include "pagesource.h"

#include <QByteArray>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QList>
#include <QRect>
#include <QRgb>

namespace quelvara::tools {

// The body text's green, and the colours drawn in it: the underlined names,
// legends and the portrait's frame. Light enough to stand out from the black
// page for a reader with low vision or on a washed-out projector, as WCAG
// AA's contrast for body text asks, and still the pages' plain green.
constexpr QRgb BodyTextColour = qRgb(0x00, 0xA0, 0x00);
constexpr QRgb FormulaColour = qRgb(0xFF, 0xFF, 0xFF);

// The share of a pixel a glyph must cover for the pixel to be drawn in the
// text's full colour; pixels covered less are drawn in proportion, scaled up
// by the same factor, so edges stay smooth and nothing grows fainter.
constexpr double StemCoverage = 0.7;

struct PageStyle {
    QString fontFamily;
    QString symbolFamily; // the italic face of quantity symbols
    QString greekFamily; // the italic face of Greek symbols such as ρ
    int scale { 1 }; // 2 renders the same page at twice the resolution
};

// Where the text went, in pixels of the rendered picture. A space or a
// non-breaking space ends a word.
struct TextWord {
    QString text;
    // Where the layout put the edges between the word's characters, from
    // the start of the first to the end of the last: one more than text has.
    QList<qreal> edges;
};

struct TextLine {
    int fontPixels { 0 };
    int top { 0 };
    int baseline { 0 };
    QList<TextWord> words;
};

struct PageLayout {
    QList<QRect> textBlocks; // column width by the height the text filled
    QList<QRect> images;
    QList<QRect> formulaFrames; // outer edges of each formula's frame
    QList<TextLine> lines;
};

// drawings maps a drawing's name to its SVG bytes. On failure returns a null
// image and sets error. When layout is given, it is filled with where the
// text went.
QImage renderPage(const PageSource& page, const QHash<QString, QByteArray>& drawings, const PageStyle& style,
    QString* error, PageLayout* layout = nullptr);

} // namespace quelvara::tools
