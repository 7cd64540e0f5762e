#include "controlbutton.h"

#include <QMouseEvent>

namespace quelvara {

ControlButton::ControlButton(QWidget* parent)
    : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

// Only the part that can be seen counts: the page area clips the hands at
// its right and bottom edges.
bool ControlButton::hitButton(const QPoint& pos) const { return visibleRegion().contains(pos); }

// The second press of a double-click is not a click. After a click on a hand
// the next hand can appear under the pointer, and it must not be followed as
// well. The press is left untaken, so the button stays up and its release
// clicks nothing. A double-click of another button leaves a held left press
// alone.
void ControlButton::mouseDoubleClickEvent(QMouseEvent* event) { event->ignore(); }

} // namespace quelvara
