// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "captions.h"

#include "captionblend.h"
#include "imageroles.h"
#include "menutable.h"
#include "menutypeface.h"
#include "qtstring.h"
#include "windowlayout.h"

#include <QGlyphRun>
#include <QPainter>
#include <QTextLayout>

#include <stdexcept>
#include <vector>

namespace quelvara::tools {

namespace {

// Shared by every drawText call here; glyphCoverages asks for the same word wrap through its own
// QTextOption, so the two must wrap alike or the layers stop matching the drawn text.
constexpr int Flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

// Returns size × scale device pixels with a device pixel ratio of scale, so painters draw in the
// entry's own units. It starts fully transparent, so after drawing each pixel's alpha is the
// coverage of what was drawn.
QImage transparentCell(QSize size, int scale)
{
    QImage cell(size * scale, QImage::Format_ARGB32_Premultiplied);
    cell.setDevicePixelRatio(scale);
    cell.fill(Qt::transparent);
    return cell;
}

// The caption as an entry draws it, in colour over background.
QImage drawnText(const QString& caption, const QFont& font, QSize size, int scale, QColor colour, QColor background)
{
    // Opaque RGB32: colour is blended straight into the background, as it is for a real entry, so
    // the checks in captionMasks compare exact pixels.
    QImage cell(size * scale, QImage::Format_RGB32);
    cell.setDevicePixelRatio(scale);
    cell.fill(background);
    QPainter painter(&cell);
    painter.setPen(colour);
    painter.setFont(font);
    painter.drawText(QRect(QPoint(0, 0), size), Flags, caption);
    return cell;
}

// Each glyph of the caption on its own, where and as the text drawn whole
// places and draws it, in the order it is drawn.
std::vector<QImage> glyphCoverages(const QString& caption, const QFont& font, QSize size, int scale)
{
    // The layout measures against a device of the same resolution as drawnText's, so lines break
    // at the same places.
    QImage device = transparentCell(size, scale);
    QTextLayout layout(caption, font, &device);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    // Every line wraps at the cell's width, like drawText in a rectangle of that size.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
        line.setLineWidth(size.width());
    layout.endLayout();
    std::vector<QImage> glyphs;
    // The runs are walked in order, and each run glyph by glyph, so glyphs[k] is the k-th glyph
    // drawn.
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < indexes.size(); ++i) {
            // A copy keeps the run's font and flags; only its single index and position are
            // replaced.
            QGlyphRun one = run;
            one.setGlyphIndexes({ indexes[i] });
            one.setPositions({ positions[i] });
            // No glyph carries the underline; captionMasks takes it from the whole text.
            one.setUnderline(false);
            QImage glyph = transparentCell(size, scale);
            QPainter painter(&glyph);
            painter.setClipRect(QRect(QPoint(0, 0), size));
            painter.drawGlyphRun(QPointF(0, 0), one);
            glyphs.push_back(glyph);
        }
    }
    return glyphs;
}

} // namespace

QImage captionMasks(int scale)
{
    // The left layer and the right layer sit side by side, each CaptionCellWidth × scale wide;
    // cells of all captions and looks are stacked down the image.
    QImage masks(
        2 * CaptionCellWidth * scale, CaptionCellHeight * scale * int(CaptionCellCount), QImage::Format_Indexed8);
    QList<QRgb> greys;
    for (int level = 0; level < 256; ++level)
        greys.append(qRgb(level, level, level));
    masks.setColorTable(greys);
    // Anything outside a caption's drawn size keeps coverage 0 in both layers.
    masks.fill(0);
    // The right layer's columns are the left layer's shifted by one cell width, for example column
    // x + 2 × CaptionCellWidth at scale 2.
    const int layerOffset = CaptionCellWidth * scale;
    for (const layout::EntryRow& row : layout::Entries) {
        // The caption is drawn at the entry's own size, which can be smaller than the cell.
        const QSize size = layout::pixelRect(row).size();
        const QString caption = toQString(captionOf(row.entry));
        for (const EntryStyle& style : { NormalStyle, SelectedStyle }) {
            const QFont font = menuFont(style.pointSize);
            // White over black: each pixel is the coverage of the whole text,
            // underline included.
            const QImage whole = drawnText(caption, font, size, scale, Qt::white, Qt::black);
            const std::vector<QImage> glyphs = glyphCoverages(caption, font, size, scale);
            // The look's cell starts at this device row; rows top to top + height − 1 belong to
            // it.
            const int top = captionCellTop(row.entry, style == SelectedStyle) * scale;
            for (int y = 0; y < whole.height(); ++y) {
                uchar* layers = masks.scanLine(top + y);
                for (int x = 0; x < whole.width(); ++x) {
                    // Only glyphs that touch the pixel count, in drawing order: the first goes to
                    // the left layer, the second to the right one.
                    std::vector<int> coverages;
                    for (const QImage& glyph : glyphs) {
                        if (const int coverage = qAlpha(glyph.pixel(x, y)))
                            coverages.push_back(coverage);
                    }
                    // White over black makes the red channel equal to the whole text's coverage.
                    const int full = qRed(whole.pixel(x, y));
                    // For example, glyph coverages 120 and then 80 give {120, 80}. A full pixel,
                    // or three or more glyphs, instead puts the whole text's coverage alone in the
                    // left layer, such as {255, 0}.
                    CaptionCoverage pixel { coverages.empty() ? 0 : coverages[0],
                        coverages.size() > 1 ? coverages[1] : 0 };
                    // The underline is drawn over the glyphs as a solid line.
                    if (full == 255 || coverages.size() > 2)
                        pixel = { full, 0 };
                    layers[x] = uchar(pixel.first);
                    layers[layerOffset + x] = uchar(pixel.second);
                }
            }
            // The layers must give the painter's own pixels in any colours,
            // not only in the ones the program starts with.
            for (const auto& [colour, background] :
                { std::pair(QColor(Qt::white), QColor(Qt::black)), std::pair(QColor(255, 214, 40), QColor(24, 52, 140)),
                    std::pair(QColor(255, 0, 0), QColor(0, 0, 0)),
                    std::pair(QColor(17, 200, 99), QColor(250, 250, 250)) }) {
                const QImage expected = drawnText(caption, font, size, scale, colour, background);
                for (int y = 0; y < expected.height(); ++y) {
                    const uchar* layers = masks.constScanLine(top + y);
                    for (int x = 0; x < expected.width(); ++x) {
                        // Equality is exact, with no tolerance; one differing pixel in any colour
                        // pair rejects the masks.
                        const QRgb made = blendCaptionPixel(
                            background.rgb(), colour.rgba(), { layers[x], layers[layerOffset + x] });
                        if (made != expected.pixel(x, y))
                            throw std::runtime_error(QStringLiteral("the caption \"%1\" at %2x cannot be kept as "
                                                                    "coverage: pixel (%3, %4) would differ")
                                                         .arg(caption)
                                                         .arg(scale)
                                                         .arg(x)
                                                         .arg(y)
                                                         .toStdString());
                    }
                }
            }
        }
    }
    // Reached only after every caption in both looks has passed every colour pair.
    return masks;
}

} // namespace quelvara::tools
