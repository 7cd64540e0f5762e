// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The accessibility bus an X screen names. The accessibility bus launcher
// writes the bus's address into the root window's AT_SPI_BUS property, and
// where a session bus answers, Qt's X platform reads that property while the
// application object is made and connects to the address at once, waiting
// on it without a useful limit. The program reads the property first, the
// way Qt does, so that the address can be asked under a limit.
#pragma once

#include <string>

namespace quelvara {

// The AT_SPI_BUS property of the root window of DISPLAY's screen (at most
// 512 bytes of type STRING, as Qt reads it); empty where the property is not
// set, the display cannot be opened, or the program is built without X.
std::string accessibilityBusOnXScreen();

} // namespace quelvara
