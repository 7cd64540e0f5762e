// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "controlbutton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace quelvara {

ControlButton::ControlButton(QWidget* parent)
    : QAbstractButton(parent)
{
    setFocusPolicy(Qt::TabFocus);
}

void ControlButton::setFocusMarkShown(bool shown)
{
    if (shown == m_focusMarkShown)
        return;
    m_focusMarkShown = shown;
    if (hasFocus())
        update();
}

// A rectangle one pixel wide in the highlight colour, along the inside of
// the part of the cell that can be seen (the page area clips the hands), so
// nothing under it moves. It is drawn as rectangles of whole pixels, one
// pixel wide at any scale.
void ControlButton::paintFocusMark(QPainter& painter) const
{
    if (!m_focusMarkShown || !hasFocus())
        return;
    const QRect cell = visibleRegion().boundingRect();
    const QColor colour = palette().color(QPalette::Highlight);
    painter.fillRect(QRect(cell.left(), cell.top(), cell.width(), 1), colour);
    painter.fillRect(QRect(cell.left(), cell.bottom(), cell.width(), 1), colour);
    painter.fillRect(QRect(cell.left(), cell.top(), 1, cell.height()), colour);
    painter.fillRect(QRect(cell.right(), cell.top(), 1, cell.height()), colour);
}

// A control looks the same with the pointer over it or not, but the style
// asks for a repaint of every button the pointer enters or leaves. Moving
// from an entry to a hand would then repaint the entry's caption with the
// next click, so the style's request is taken back whenever it is made.
//
// Keys are the window's: QAbstractButton would press on Space, and move the
// focus on the arrow keys, which page instead. Left unhandled here, a key
// goes on to the parent widgets and so to the window.
bool ControlButton::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        event->ignore();
        return false;
    }
    const bool handled = QAbstractButton::event(event);
    if (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange)
        setAttribute(Qt::WA_Hover, false);
    return handled;
}

// Only the part that can be seen counts: the page area clips the hands at
// its right and bottom edges.
bool ControlButton::hitButton(const QPoint& pos) const { return visibleRegion().contains(pos); }

namespace {

// Held down or not, a control looks the same, and the window paints once,
// after a click has been handled. QAbstractButton paints the button at once
// on a press and again before it reports the click; here those paints join
// the window's one.
template<typename Handle> void withPaintingDeferred(ControlButton* button, Handle handle)
{
    const QPointer<ControlButton> guard(button);
    button->setUpdatesEnabled(false);
    handle();
    if (guard)
        guard->setUpdatesEnabled(true);
}

} // namespace

void ControlButton::mousePressEvent(QMouseEvent* event)
{
    withPaintingDeferred(this, [&] { QAbstractButton::mousePressEvent(event); });
}

void ControlButton::mouseReleaseEvent(QMouseEvent* event)
{
    withPaintingDeferred(this, [&] { QAbstractButton::mouseReleaseEvent(event); });
}

// The second press of a double-click is not a click. After a click on a hand
// the next hand can appear under the pointer, and it must not be followed as
// well. The press is left untaken, so the button stays up and its release
// clicks nothing. A double-click of another button leaves a held left press
// alone.
void ControlButton::mouseDoubleClickEvent(QMouseEvent* event) { event->ignore(); }

} // namespace quelvara
