// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's layout tables (layouttables.h) in Qt's terms: the pixel
// rectangles and lines the window is built from.
#pragma once

#include "layouttables.h"

#include <QLine>
#include <QPoint>
#include <QRect>

namespace quelvara::layout {

constexpr QRect px(int left, int top, int width, int height) { return QRect(px(left), px(top), px(width), px(height)); }

constexpr QRect pixelRect(const PictureRow& row) { return px(row.left, row.top, row.width, row.height); }
constexpr QRect pixelRect(const EntryRow& row) { return px(row.left, row.top, row.width, row.height); }
constexpr QRect pixelRect(const HandPlacement& row) { return px(row.left, row.top, IconTwips, IconTwips); }
constexpr QRect pixelRect(const IconRow& row) { return px(row.left, row.top, IconTwips, IconTwips); }
constexpr QLine pixelLine(const RuleRow& row) { return QLine(px(row.x1), px(row.y1), px(row.x2), px(row.y2)); }

const EntryRow& entryRow(EntryId entry);

} // namespace quelvara::layout
