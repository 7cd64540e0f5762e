// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The window on the screen: where it goes and what its frame offers.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>

class QWidget;

namespace quelvara {

// Where the top-left of the window's frame goes, given its client area where
// it stands, the frame's margins around it and the screen's free area: where
// it stands when the whole frame fits on the screen there, otherwise the
// nearest place where it does. A frame wider or taller than the screen starts
// at the screen's left or top edge, so the title bar and its buttons stay in
// reach. The window is only ever moved, never resized.
QPoint framePosition(const QRect& client, const QMargins& frame, const QRect& screen);

// Shows the window, which has its designed geometry, with title-bar buttons
// for minimising and closing only (resizing by the border stays), and keeps
// it where framePosition says on the screen it opens on: before it is shown,
// as far as is known without a frame, and again once the window system has
// framed it.
void showOnScreen(QWidget* window);

} // namespace quelvara
