// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// ControlButton is what the menu entries and the hands have in common: a
// button that the left mouse button clicks, pressed and released over the
// part of it that can be seen. It takes no keyboard focus, since the window
// has no keyboard handling, and it is neither checkable nor repeating.
#pragma once

#include <QAbstractButton>

namespace quelvara {

class ControlButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit ControlButton(QWidget* parent);

protected:
    bool event(QEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

} // namespace quelvara
