// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pagerenderer.h"

#include "pagegeometry.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace quelvara::tools {

namespace {

constexpr int ParagraphSpacing = 4;
constexpr int FormulaPaddingX = 6;
constexpr int FormulaPaddingY = 2;
constexpr int SuperscriptRoom = 1;
constexpr int FormulaMargin = 3;

QFont pageFont(const PageStyle& style, int pixels)
{
    QFont font(style.fontFamily);
    font.setPixelSize(pixels * style.scale);
    // Full hinting puts every stem on whole pixels, so stems stay crisp.
    // The document lays glyphs out at their designed advances (see
    // prepareDocument) and each glyph lands on the whole pixel nearest its
    // designed place; rounding never adds up along a word.
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    // The face's kerning pairs are drawn for larger sizes: at body size,
    // with every glyph on a whole pixel, they push "v" into "o" and "y" and
    // leave the next gap open, so the designed advances are used unkerned.
    font.setKerning(false);
    // The body face's own space is under a quarter of an em; a fourteenth
    // of an em more keeps every space between words wider than any gap
    // between the letters of a word.
    font.setWordSpacing(pixels * style.scale / 14.0);
    return font;
}

// Sub- and superscripts at four fifths of the text, so that a two-letter
// index such as the "vz" of F_vz reads at real size. Qt sets a script at two
// thirds of its font's size, so the script's font is made half as large
// again as the size wanted.
// Returns whether the document has a superscript.
bool enlargeScripts(QTextDocument& document, int fontPixels, int scale)
{
    const int wanted = qRound(fontPixels * 4 / 5.0) * scale;
    QTextCharFormat larger;
    larger.setProperty(QTextFormat::FontPixelSize, (wanted * 3 + 1) / 2);
    // Lowered by a quarter of the line rather than Qt's sixth, so that a
    // larger index still hangs clearly below its symbol.
    larger.setSubScriptBaseline(25);
    QList<std::pair<int, int>> scripts;
    bool superscript = false;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const auto alignment = fragment.charFormat().verticalAlignment();
            if (alignment == QTextCharFormat::AlignSubScript || alignment == QTextCharFormat::AlignSuperScript)
                scripts.append({ fragment.position(), fragment.position() + fragment.length() });
            superscript = superscript || alignment == QTextCharFormat::AlignSuperScript;
        }
    }
    QTextCursor cursor(&document);
    for (const auto& [from, to] : scripts) {
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(larger);
    }
    return superscript;
}

// The height Qt gives a line set in the body face alone, from the face's
// designed ascent and descent: Qt 6.4 gives those for a fully hinted face
// too, later Qts round them to the hinted pixels, which would draw the pages
// with a pixel less between lines.
qreal bodyLineHeight(QFont font)
{
    font.setHintingPreference(QFont::PreferNoHinting);
    QTextLayout probe(QStringLiteral("x"), font);
    probe.beginLayout();
    const QTextLine line = probe.createLine();
    probe.endLayout();
    return line.height();
}

// Returns whether the paragraph has a superscript.
bool prepareDocument(
    QTextDocument& document, const PageParagraph& paragraph, const PageStyle& style, const QFont& font, int fontPixels)
{
    document.setDocumentMargin(0);
    document.setDefaultFont(font);
    // Designed, fractional advances rather than the hinted ones rounded glyph
    // by glyph, whose errors open gaps as wide as a space inside words.
    document.setUseDesignMetrics(true);
    QString css = QStringLiteral("var { font-family: '%1'; font-style: italic; }").arg(style.symbolFamily);
    if (!style.greekFamily.isEmpty())
        css += QStringLiteral(" .greek { font-family: '%1'; font-style: italic; }").arg(style.greekFamily);
    document.setDefaultStyleSheet(css);
    const QString colour
        = QColor(paragraph.kind == PageParagraph::Kind::Formula ? FormulaColour : BodyTextColour).name();
    document.setHtml(QStringLiteral("<div style=\"color:%1\">%2</div>").arg(colour, markupToHtml(paragraph.markup)));
    const bool superscript = enlargeScripts(document, fontPixels, style.scale);
    QTextCursor cursor(&document);
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setAlignment(paragraph.centred ? Qt::AlignHCenter : Qt::AlignLeft);
    format.setTextIndent(paragraph.indented ? 3 * fontPixels * style.scale / 2 : 0);
    // Every line as high as a line of the body face, so that a symbol from
    // the serif face, whose ascent and descent are larger, does not push its
    // line apart from the others.
    format.setLineHeight(bodyLineHeight(font), QTextBlockFormat::FixedHeight);
    cursor.mergeBlockFormat(format);
    return superscript;
}

// Notes each line of a drawn document, placed at origin, and the words on it.
void noteLines(const QTextDocument& document, QPointF origin, int fontPixels, PageLayout* layout)
{
    if (!layout)
        return;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* text = block.layout();
        const QPointF at = origin + text->position();
        const QString characters = block.text();
        for (int i = 0; i < text->lineCount(); ++i) {
            const QTextLine line = text->lineAt(i);
            TextLine noted;
            noted.fontPixels = fontPixels;
            noted.top = qRound(at.y() + line.y());
            noted.baseline = qRound(at.y() + line.y() + line.ascent());
            const int end = line.textStart() + line.textLength();
            int wordStart = -1;
            for (int c = line.textStart(); c <= end; ++c) {
                const bool gap = c == end || characters[c] == u' ' || characters[c] == QChar(0x00A0);
                if (gap && wordStart >= 0) {
                    TextWord word { characters.mid(wordStart, c - wordStart), {} };
                    for (int edge = wordStart; edge <= c; ++edge)
                        word.edges.append(at.x() + line.cursorToX(edge));
                    noted.words.append(word);
                    wordStart = -1;
                } else if (!gap && wordStart < 0) {
                    wordStart = c;
                }
            }
            layout->lines.append(noted);
        }
    }
}

// Draws one text block's paragraphs top to bottom and returns where the
// block ends.
int drawTextBlock(QPainter& painter, const PageBlock& block, const PageStyle& style, PageLayout* layout)
{
    const int scale = style.scale;
    const QFont font = pageFont(style, block.fontPixels);
    const int width = block.rect.width() * scale;
    int y = block.rect.y() * scale;
    bool first = true;
    for (const PageParagraph& paragraph : block.paragraphs) {
        if (!first)
            y += ParagraphSpacing * scale;
        first = false;

        QTextDocument document;
        const bool superscript = prepareDocument(document, paragraph, style, font, block.fontPixels);
        if (paragraph.kind == PageParagraph::Kind::Formula) {
            // A formula keeps to one line when it fits; a long statement wraps
            // inside its frame.
            const int innerWidth = width - 2 * FormulaPaddingX * scale;
            document.setTextWidth(-1);
            if (document.idealWidth() > innerWidth) {
                // A statement that wraps is set flush left: lines centred one
                // by one would leave both of its edges ragged.
                document.setTextWidth(innerWidth);
                QTextCursor cursor(&document);
                cursor.select(QTextCursor::Document);
                QTextBlockFormat left;
                left.setAlignment(Qt::AlignLeft);
                cursor.mergeBlockFormat(left);
                document.setTextWidth(innerWidth);
            }
            const QSizeF size = document.size();
            const int boxWidth = int(std::ceil(size.width())) + 2 * FormulaPaddingX * scale;
            // A superscript rises above the body face's line; the frame
            // makes room for it so that its top does not touch the rule.
            const int paddingTop = (FormulaPaddingY + (superscript ? SuperscriptRoom : 0)) * scale;
            const int boxHeight = int(std::ceil(size.height())) + paddingTop + FormulaPaddingY * scale;
            y += FormulaMargin * scale;
            const int left = block.rect.x() * scale + (width - boxWidth) / 2;
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setPen(QPen(Qt::white, scale, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            painter.setBrush(Qt::NoBrush);
            const qreal half = scale / 2.0;
            painter.drawRect(QRectF(left + half, y + half, boxWidth - scale, boxHeight - scale));
            const QPoint origin(left + FormulaPaddingX * scale, y + paddingTop);
            painter.translate(origin);
            document.drawContents(&painter);
            painter.restore();
            noteLines(document, origin, block.fontPixels, layout);
            if (layout)
                layout->formulaFrames.append(QRect(left, y, boxWidth, boxHeight));
            y += boxHeight + FormulaMargin * scale;
        } else {
            document.setTextWidth(width);
            painter.save();
            const QPoint origin(block.rect.x() * scale, y);
            painter.translate(origin);
            document.drawContents(&painter);
            painter.restore();
            noteLines(document, origin, block.fontPixels, layout);
            y += int(std::ceil(document.size().height()));
        }
    }
    return y;
}

// A vertical stem about a pixel wide that the layout put between two pixel
// columns covers each of them about half, so neither reaches StemCoverage
// and the whole stem comes out grey: the subscript 1 of a white F₁ as
// #B1B1B1 beside #ABABAB. Where such a split runs down at least
// MinStemRows rows, the same on every row and with nothing on either side,
// the stem is moved into the column it covers more, by less than a pixel.
constexpr int MinStemRows = 3;

void gatherSplitStems(QImage& layer)
{
    const auto share = [](QRgba64 pixel) { return pixel.alpha() / 65535.0; };
    auto at = [&layer](int x, int y) -> QRgba64& { return reinterpret_cast<QRgba64*>(layer.scanLine(y))[x]; };
    // Whether columns x and x + 1 hold one split stem on row y.
    auto split = [&](int x, int y) {
        const double a = share(at(x, y));
        const double b = share(at(x + 1, y));
        const double left = x > 0 ? share(at(x - 1, y)) : 0.0;
        const double right = x + 2 < layer.width() ? share(at(x + 2, y)) : 0.0;
        return a >= 0.25 && b >= 0.25 && a < StemCoverage && b < StemCoverage && a + b >= 0.85 && a + b <= 1.15
            && left < 0.1 && right < 0.1;
    };
    auto same = [&](int x, int y, int row) {
        return std::abs(share(at(x, y)) - share(at(x, row))) < 0.05
            && std::abs(share(at(x + 1, y)) - share(at(x + 1, row))) < 0.05;
    };
    for (int x = 0; x + 1 < layer.width(); ++x) {
        for (int y = 0; y < layer.height();) {
            if (!split(x, y)) {
                ++y;
                continue;
            }
            int end = y + 1;
            while (end < layer.height() && split(x, end) && same(x, end, y))
                ++end;
            if (end - y >= MinStemRows) {
                double a = 0;
                double b = 0;
                for (int row = y; row < end; ++row) {
                    a += share(at(x, row));
                    b += share(at(x + 1, row));
                }
                const int into = a >= b ? x : x + 1;
                const int from = a >= b ? x + 1 : x;
                // Where the stem meets a serif or a flag on the other side,
                // its part in the column it leaves goes on a little further.
                const int outer = from == x ? x - 1 : x + 2;
                auto stemGoesOn = [&](int row) {
                    return std::abs(share(at(from, row)) - share(at(from, y))) < 0.05
                        && (outer < 0 || outer >= layer.width() || share(at(outer, row)) < 0.1);
                };
                int top = y;
                while (top > 0 && stemGoesOn(top - 1))
                    --top;
                int bottom = end;
                while (bottom < layer.height() && stemGoesOn(bottom))
                    ++bottom;
                for (int row = top; row < bottom; ++row) {
                    QRgba64& target = at(into, row);
                    QRgba64& source = at(from, row);
                    auto sum = [](quint16 p, quint16 q) { return quint16(std::min(quint32(p) + q, 65535u)); };
                    target = QRgba64::fromRgba64(sum(target.red(), source.red()), sum(target.green(), source.green()),
                        sum(target.blue(), source.blue()), sum(target.alpha(), source.alpha()));
                    source = QRgba64::fromRgba64(0, 0, 0, 0);
                }
            }
            y = std::max(end, y + 1);
        }
    }
}

// Text drawn onto a transparent layer keeps each pixel's coverage in its
// alpha. A pixel covered at least StemCoverage becomes the text's colour
// itself, opaque; one covered less is scaled up by the same factor, so the
// edges keep their gradation. Without this, hinted stems a little narrower
// than a pixel come out a darker green (about #007400) on most of their
// length.
QImage strengthenStems(QImage layer)
{
    gatherSplitStems(layer);
    const quint32 full = quint32(std::lround(StemCoverage * 65535));
    QImage strong(layer.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < layer.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgba64*>(layer.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(strong.scanLine(y));
        for (int x = 0; x < layer.width(); ++x) {
            const QRgba64 pixel = in[x];
            if (pixel.alpha() >= full) {
                out[x] = pixel.unpremultiplied().toArgb32() | 0xFF000000u;
            } else {
                auto scaled = [full](quint16 value) { return quint16((quint32(value) * 65535 + full / 2) / full); };
                out[x] = QRgba64::fromRgba64(
                    scaled(pixel.red()), scaled(pixel.green()), scaled(pixel.blue()), scaled(pixel.alpha()))
                             .toArgb32();
            }
        }
    }
    return strong;
}

} // namespace

QImage renderPage(const PageSource& page, const QHash<QString, QByteArray>& drawings, const PageStyle& style,
    QString* error, PageLayout* layout)
{
    const int scale = style.scale;
    QImage image(PageWidth * scale, PageHeight * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Text goes onto a layer of its own, with coverage at 16 bits a channel,
    // so that its stems can be brought to full colour exactly.
    QImage textLayer(image.size(), QImage::Format_RGBA64_Premultiplied);
    textLayer.fill(Qt::transparent);
    QPainter textPainter(&textLayer);
    textPainter.setRenderHint(QPainter::Antialiasing);
    textPainter.setRenderHint(QPainter::TextAntialiasing);

    // Where each block went, and what it is, for the message should two meet.
    QList<std::pair<QRect, QString>> placed;
    for (const PageBlock& block : page.blocks) {
        if (block.kind == PageBlock::Kind::Image) {
            const auto svg = drawings.constFind(block.drawing);
            if (svg == drawings.constEnd()) {
                *error = QStringLiteral("there is no drawing \"%1\"").arg(block.drawing);
                return {};
            }
            QSvgRenderer renderer(*svg);
            if (!renderer.isValid()) {
                *error = QStringLiteral("the drawing \"%1\" is not valid SVG").arg(block.drawing);
                return {};
            }
            renderer.setAspectRatioMode(Qt::KeepAspectRatio);
            const QRect r = block.rect;
            renderer.render(&painter, QRectF(r.x() * scale, r.y() * scale, r.width() * scale, r.height() * scale));
            if (layout)
                layout->images.append(QRect(r.topLeft() * scale, r.size() * scale));
            placed.append({ QRect(r.topLeft() * scale, r.size() * scale),
                QStringLiteral("the drawing \"%1\"").arg(block.drawing) });
        } else {
            const int bottom = drawTextBlock(textPainter, block, style, layout);
            const QRect& r = block.rect;
            const QRect filled(r.x() * scale, r.y() * scale, r.width() * scale, bottom - r.y() * scale);
            if (layout)
                layout->textBlocks.append(filled);
            placed.append({ filled, QStringLiteral("the text block") });
            if (bottom > PageHeight * scale) {
                *error = QStringLiteral("the text block at (%1, %2) runs %3 px below the page")
                             .arg(block.rect.x())
                             .arg(block.rect.y())
                             .arg((bottom - PageHeight * scale) / scale);
                return {};
            }
        }
    }
    // A text that grew into the room of another block would be drawn over
    // it: the page must be made to fit instead.
    for (qsizetype i = 0; i < placed.size(); ++i) {
        for (qsizetype j = i + 1; j < placed.size(); ++j) {
            const auto& [first, firstIs] = placed[i];
            const auto& [second, secondIs] = placed[j];
            if (first.intersects(second)) {
                *error = QStringLiteral("%1 at (%2, %3) and %4 at (%5, %6) overlap")
                             .arg(firstIs)
                             .arg(first.x() / scale)
                             .arg(first.y() / scale)
                             .arg(secondIs)
                             .arg(second.x() / scale)
                             .arg(second.y() / scale);
                return {};
            }
        }
    }
    textPainter.end();
    // Text and drawings never overlap (the page tests hold the sources to
    // that), so the text layer simply goes over the page.
    painter.drawImage(0, 0, strengthenStems(std::move(textLayer)));
    painter.end();
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace quelvara::tools
