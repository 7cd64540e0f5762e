// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// Renders a page source to a 405 × 253 picture in the pages' look: black
// background, green body text, white framed formulas, white line drawings.
#pragma once

#include "pagesource.h"

#include <QByteArray>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QList>
#include <QRect>

namespace quelvara::tools {

struct PageStyle {
    QString fontFamily;
    QString symbolFamily; // the italic face of quantity symbols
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
