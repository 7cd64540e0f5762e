// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// Walks one chapter with the controller alone. It exists to prove that the
// presentation logic builds and links without any Qt library, and that the
// window's layout tables, which the web site is written from too, need no Qt
// header.
#include "layouttables.h"
#include "navigation.h"

#include <cstdio>

int main()
{
    using namespace quelvara;
    NavigationController controller;
    controller.Label3_Click();
    controller.I1_Click();
    controller.I2_Click();
    const ViewState& state = controller.state();
    bool ok = state.page == PageId::Tk3 && state.selectedEntry == EntryId::Label3;
    for (ArrowId arrow : AllArrows)
        ok = ok && state.isVisible(arrow) == (arrow == ArrowId::I4);
    std::puts(ok ? "the chapter walk ends on Tk3 with I4" : "unexpected state after Label3 I1 I2");
    static_assert(layout::px(layout::Window.clientWidth) == 614);
    return ok ? 0 : 1;
}
