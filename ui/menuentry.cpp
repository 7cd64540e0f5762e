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
}

QImage tintedCaption(const QImage& masks, EntryId entry, bool selected, const QColor& colour, const QColor& background)
{
    // Most pixels are covered by one glyph at most: their colour is looked up
    // by coverage. The few two glyphs overlap on are blended twice.
    std::array<QRgb, 256> once {};
    for (int coverage = 0; coverage < 256; ++coverage)
        once[std::size_t(coverage)] = blendCaptionPixel(background.rgb(), colour.rgba(), { coverage, 0 });
    const int scale = int(masks.devicePixelRatio());
    QImage tinted(CaptionCellWidth * scale, CaptionCellHeight * scale, QImage::Format_RGB32);
    const int top = captionCellTop(entry, selected) * scale;
    const int secondLayer = CaptionCellWidth * scale;
    for (int y = 0; y < tinted.height(); ++y) {
        const uchar* coverage = masks.constScanLine(top + y);
        auto* to = reinterpret_cast<QRgb*>(tinted.scanLine(y));
        for (int x = 0; x < tinted.width(); ++x) {
            to[x] = coverage[secondLayer + x] == 0
                ? once[coverage[x]]
                : blendCaptionPixel(background.rgb(), colour.rgba(), { coverage[x], coverage[secondLayer + x] });
        }
    }
    tinted.setDevicePixelRatio(scale);
    return tinted;
}

} // namespace quelvara
