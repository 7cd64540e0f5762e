// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The window on the screen: where it goes and what its frame offers.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>

class QWidget;

namespace quelvara {

// Where the top-left of the window's frame goes, given its client area where
// it stands, the frame's margins around it and the screen's free area: where
// it stands when the whole frame fits on the screen there, otherwise the
// nearest place where it does. A frame taller than the screen starts at its
// top edge, so the title bar stays on it; one wider than the screen ends at
// its right edge, where the menu with Exit and the title bar's close button
// are. The window is only ever moved, never resized; what is below the
// screen's edge is reached with the keyboard.
QPoint framePosition(const QRect& client, const QMargins& frame, const QRect& screen);

// Shows the window, which has its designed geometry, with title-bar buttons
// for minimising and closing only (resizing by the border stays), and keeps
// it where framePosition says on the screen it opens on: before it is shown,
// as far as is known without a frame, and again once the window system has
// framed it.
void showOnScreen(QWidget* window);

// Why the window, once made, cannot show its colours, or nothing. On an X
// screen whose default visual is not TrueColor (DirectColor, say) Qt draws
// in a TrueColor visual of its own where the server has one, and its
// colour map is then installed; where the window has none, this says so.
std::optional<QString> screenColourProblem(QWidget* window);

} // namespace quelvara
