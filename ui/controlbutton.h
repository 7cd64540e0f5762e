// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// ControlButton is what the menu entries and the hands have in common: a
// button that the left mouse button clicks, pressed and released over the
// part of it that can be seen. It takes the focus from Tab and Shift+Tab,
// never from a click, and handles no key itself: every key goes on to the
// window, which decides what it does. It is neither checkable nor repeating.
#pragma once

#include <QAbstractButton>

namespace quelvara {

class ControlButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit ControlButton(QWidget* parent);

    // The focus mark is drawn on the button while it has the focus and the
    // window shows the mark (after a key moved the focus, until a click).
    void setFocusMarkShown(bool shown);

protected:
    bool event(QEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // Draws the focus mark, when it is shown, over what the button painted.
    void paintFocusMark(QPainter& painter) const;

private:
    bool m_focusMarkShown { false };
};

} // namespace quelvara
