// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "menuentry.h"

#include "captionblend.h"
#include "imageroles.h"

#include <QPainter>

#include <array>

namespace quelvara {

MenuEntry::MenuEntry(const QString& caption, const QColor& background, QWidget* parent)
    : ControlButton(parent)
    , m_background(background)
{
    setText(caption);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void MenuEntry::setLook(int pointSize, const QColor& textColour, const QImage& caption)
{
    if (pointSize == m_pointSize && textColour == m_textColour && caption.cacheKey() == m_caption.cacheKey())
        return;
    m_pointSize = pointSize;
    m_textColour = textColour;
    m_caption = caption;
    update();
}

// Where the screen's density is the caption's, the picture is copied pixel
// for pixel; at any other density the nearest denser picture is scaled
// smoothly.
void MenuEntry::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_background);
    if (painter.deviceTransform().m11() != m_caption.devicePixelRatio())
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QPointF(0, 0), m_caption);
    paintFocusMark(painter);
}

CaptionTint::CaptionTint(const QColor& colour, const QColor& background)
    : m_colour(colour.rgba())
    , m_background(background.rgb())
{
    for (int coverage = 0; coverage < 256; ++coverage)
        m_once[std::size_t(coverage)] = blendCaptionPixel(m_background, m_colour, { coverage, 0 });
}

QImage CaptionTint::apply(const QImage& masks, EntryId entry, bool selected) const
{
    const int scale = int(masks.devicePixelRatio());
    const int width = CaptionCellWidth * scale;
    QImage tinted(width, CaptionCellHeight * scale, QImage::Format_RGB32);
    const int top = captionCellTop(entry, selected) * scale;
    for (int y = 0; y < tinted.height(); ++y) {
        const uchar* first = masks.constScanLine(top + y);
        const uchar* second = first + width;
        auto* to = reinterpret_cast<QRgb*>(tinted.scanLine(y));
        // Most pixels are covered by one glyph at most: their colour is
        // looked up by coverage. The few two glyphs overlap on are blended
        // twice.
        for (int x = 0; x < width; ++x) {
            to[x] = second[x] == 0 ? m_once[first[x]]
                                   : blendCaptionPixel(m_background, m_colour, { first[x], second[x] });
        }
    }
    tinted.setDevicePixelRatio(scale);
    return tinted;
}

QImage tintedCaption(const QImage& masks, EntryId entry, bool selected, const QColor& colour, const QColor& background)
{
    return CaptionTint(colour, background).apply(masks, entry, selected);
}

} // namespace quelvara
