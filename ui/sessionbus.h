// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// Whether the session bus answers, asked before Qt's accessibility layer
// uses it. That layer connects to the bus on the main thread while the
// application object is made and waits on each answer without a useful
// limit, so a bus that stalls anywhere in that exchange (a stopped daemon,
// a listener that never speaks, a reply cut short) would keep the window
// from appearing. The program takes the same steps first, each under a
// limit, and lets Qt near the bus only when every step was answered.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace quelvara {

enum class BusAnswer {
    Answers, // every step Qt will take was answered
    NoBus, // no entry of the address took a connection (or only autolaunch:, which would start a bus)
    Silent, // a step went unanswered for longer than the limit
    Refused, // it took the connection but would not take this user, or spoke what is not the bus protocol
};

// What a session bus that answers says of the accessibility bus.
enum class Accessibility {
    Absent, // not registered on the session bus
    Off, // registered, and neither a screen reader nor QT_LINUX_ACCESSIBILITY_ALWAYS_ON asks for it
    On, // registered and asked for
};

struct BusVerdict {
    BusAnswer answer = BusAnswer::NoBus;
    std::string detail; // for Silent and Refused: at which step, in a few words
    std::string address; // for Answers: the one entry that answered, the bus Qt will reach
    // For a session bus that answers: the accessibility bus, and where it is
    // on, the entry of its address that answered (empty where the session
    // bus gave no address, or none that takes a connection).
    Accessibility accessibility = Accessibility::Absent;
    std::string accessibilityAddress;
};

// Takes the steps of Qt's accessibility layer on the first entry of a D-Bus
// address list that takes a connection (unix:, tcp:, nonce-tcp:, unixexec:;
// autolaunch: is never followed): authenticates as this user, says Hello,
// asks whether the accessibility bus is there and, when it is and enabled,
// asks its address and takes the first steps there too. Each step may take
// up to stepLimit from the answer before it; a bus that answers every
// message in less is kept, however slowly. Costs one round trip where the
// bus answers, and two more where the accessibility bus runs and is on (its
// address, and its own first steps). A program that unixexec:
// started for the question is ended before this returns.
BusVerdict askSessionBus(std::string_view address, std::chrono::milliseconds stepLimit);

// The same for the accessibility bus itself (AT_SPI_BUS_ADDRESS, or the
// address the session bus gave): the connection, the authentication and
// Hello.
BusVerdict askAccessibilityBus(std::string_view address, std::chrono::milliseconds stepLimit);

} // namespace quelvara
