// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// Whether the session bus answers, asked before Qt's accessibility layer
// uses it. That layer asks the bus on the main thread and waits without a
// limit, so a bus that accepts connections but never answers (a stopped bus
// daemon) would keep the window from ever appearing.
#pragma once

#include <chrono>
#include <string_view>

namespace quelvara {

enum class BusAnswer {
    Answers, // it answered, or refused at once: Qt will not wait on it
    Silent, // it took the connection, or none could be made in time, and said nothing within the limit
    NotAsked, // an address this check does not understand; left to Qt as it is
};

// Connects to the first bus of a D-Bus address list that takes a connection
// (unix sockets, by path or abstract name), authenticates as this user and
// says Hello, all within limit. Costs one round trip or two where the bus
// answers.
BusAnswer askSessionBus(std::string_view address, std::chrono::milliseconds limit);

} // namespace quelvara
