#include "handbutton.h"

#include <QPainter>

namespace quelvara {

HandButton::HandButton(const QPixmap& picture, QWidget* parent)
    : ControlButton(parent)
    , m_picture(picture)
{
    setFixedSize(picture.deviceIndependentSize().toSize());
}

void HandButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
}

} // namespace quelvara
