#include "pictureview.h"

#include <QPaintEvent>
#include <QPainter>

namespace quelvara {

PictureView::PictureView(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureView::setPicture(const QImage* picture)
{
    if (picture == m_picture)
        return;
    m_picture = picture;
    update();
}

void PictureView::setBackground(const QColor& colour)
{
    m_background = colour;
    update();
}

void PictureView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (m_picture) {
        painter.drawImage(0, 0, *m_picture);
        // Whatever the bitmap does not cover shows the background.
        const QRegion uncovered
            = QRegion(event->rect()) - QRect(QPoint(0, 0), m_picture->deviceIndependentSize().toSize());
        for (const QRect& rect : uncovered)
            painter.fillRect(rect, m_background);
    } else {
        painter.fillRect(event->rect(), m_background);
    }
}

// Drawn as rectangles of whole pixels so the frame stays exactly 2 px wide at
// any scale: shadow above and left, light below and right, and inside them
// the darker shadow and the midlight.
void paintSunkenFrame(QPainter& painter, const QRect& outer, const QPalette& palette)
{
    const QRect inner = outer.adjusted(1, 1, -1, -1);
    auto bevel = [&](const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
        painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), topLeft);
        painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);
        painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
        painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
    };
    bevel(outer, palette.color(QPalette::Dark), palette.color(QPalette::Light));
    bevel(inner, palette.color(QPalette::Shadow), palette.color(QPalette::Midlight));
}

} // namespace quelvara
