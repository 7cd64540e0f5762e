// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "controlbutton.h"

#include <QPixmap>

namespace quelvara {

// An arrow: a hand drawn over the page, its masked pixels showing the page
// beneath.
class HandButton final : public ControlButton {
    Q_OBJECT

public:
    explicit HandButton(QWidget* parent);

    const QPixmap& picture() const { return m_picture; }
    void setPicture(const QPixmap& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
};

} // namespace quelvara
