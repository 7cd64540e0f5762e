// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The menu's typeface. The window is designed for "Orbit-B BT"; a squared,
// technical face of the same character, kept in the repository, stands in for
// it under that name. The built-in face has a family name of its own,
// "Quelvara Sans", so that no installed font of the same name can be drawn in
// its place. Only the picture generator draws with it: the program shows the
// captions as the bitmaps drawn from it at build time.
#pragma once

#include <QFont>
#include <QString>

namespace quelvara {

// Draws the designed family with the built-in face's family, already
// registered with Qt.
void useForMenu(const QString& family);

// Registers the built-in face from its file under the designed family name.
// On failure returns false and sets error.
bool registerMenuTypeface(const QString& fontFile, QString* error);

// The entries' font at a point size: bold, underlined, upright, with the
// captions' tracking.
QFont menuFont(int pointSize);

} // namespace quelvara
