// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "handbutton.h"

#include <QPainter>

namespace quelvara {

HandButton::HandButton(QWidget* parent)
    : ControlButton(parent)
{
}

void HandButton::setPicture(const QPixmap& picture)
{
    // The new picture shows on the next repaint, which update() asks for.
    m_picture = picture;
    update();
}

void HandButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The picture is drawn unscaled at the top-left, and the focus mark is drawn over it.
    painter.drawPixmap(0, 0, m_picture);
    paintFocusMark(painter);
}

} // namespace quelvara
