// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pictureview.h"

#include <QAccessible>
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

// Keys are the window's; the page area only passes on what the hands on it
// pass on.
bool PictureView::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        event->ignore();
        return false;
    }
    return QWidget::event(event);
}

// Screen readers speak the object that takes the focus, and do not speak it
// again while it keeps the focus; and Orca cannot speak the name and
// description changes Qt 6.4 reports, which carry the object where the new
// text belongs. So a page that is shown becomes an object the screen reader
// has not met before (the page area's accessible interface is made anew, and
// with it its path on the accessibility bus), and the screen reader is told
// that this object has the focus. The keyboard's focus is not moved: it
// stays on the control that has it, so the next Tab goes on from there and
// that control is not spoken again when the page has been.
void PictureView::setPageText(const QString& name, const QString& text, Announce announce)
{
    const bool anew = announce == Announce::AsNewPage;
    if (anew) {
        if (QAccessibleInterface* seen = QAccessible::queryAccessibleInterface(this)) {
            // Qt's cache of interfaces connects to this signal whenever it
            // makes one, and Qt 6.4 and 6.8 leave the connection when the
            // interface is deleted: every page shown would leave one
            // behind. Nothing else in the program listens to it, so where
            // deleting the interface took no listener away, the page area
            // does.
            const int listening = receivers(SIGNAL(destroyed(QObject*)));
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(seen));
            if (listening > 0 && receivers(SIGNAL(destroyed(QObject*))) == listening)
                disconnect(this, &QObject::destroyed, nullptr, nullptr);
        }
    }
    // The change events come from the new object, the one a screen reader
    // then finds in the tree.
    setAccessibleName(name);
    setAccessibleDescription(text);
    if (!anew)
        return;
    QAccessibleEvent focus(this, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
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
