// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The presentation's transition table, written once in control and page
// names, as the design gives it. The navigation tests check the controller
// against it; quelvara-tour-plan prints it for the web site's tests.
#pragma once

#include <array>

namespace quelvara {

// What a click leads to. Arrows can be clicked only while visible, so their
// rows also say on which page that is. An empty selection means the click
// leaves the selected entry as it was; an empty page means the program ends.
struct Transition {
    const char* click;
    const char* on;
    const char* page;
    const char* arrows;
    const char* selected;
};

constexpr std::array<Transition, 15> TransitionTable { {
    { "Label1", "", "Vlas", "", "Label1" },
    { "Label2", "", "Hd", "", "Label2" },
    { "Label3", "", "Tk1", "I1", "Label3" },
    { "Label4", "", "Az1", "I5", "Label4" },
    { "Label5", "", "ab", "", "Label5" },
    { "Label7", "", "Apl", "", "Label7" },
    { "I1", "Tk1", "Tk2", "I2 I3", "" },
    { "I2", "Tk2", "Tk3", "I4", "" },
    { "I3", "Tk2", "Tk1", "I1", "" },
    { "I4", "Tk3", "Tk2", "I2 I3", "" },
    { "I5", "Az1", "Az2", "I6 I7", "" },
    { "I6", "Az2", "Az3", "I8", "" },
    { "I7", "Az2", "Az1", "I5", "" },
    { "I8", "Az3", "Az2", "I6 I7", "" },
    { "Label6", "", "", "", "" },
} };

} // namespace quelvara
