// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// NavigationController turns each handled click into the next view state.
//
// It owns the program's one ViewState. A click on an entry or an arrow is
// one operation taking the control as its argument, click(); the named
// operations of the controls (Label1_Click ... I8_Click) and the
// dispatcher by name call it. The controller draws nothing and does not check
// whether an arrow is visible: the window only passes on clicks on arrows
// shown. Every click assigns the whole state it governs from the constant
// tables, so nothing depends on the previous state.
#pragma once

#include "arrowset.h"
#include "entrystyle.h"
#include "identifiers.h"
#include "menutable.h"

#include <array>
#include <optional>
#include <string_view>

namespace quelvara {

struct ViewState {
    std::optional<PageId> page;
    std::array<bool, ArrowCount> arrows {};
    std::optional<EntryId> selectedEntry;

    bool isVisible(ArrowId arrow) const { return arrows[indexOf(arrow)]; }
    EntryStyle styleOf(EntryId entry) const { return selectedEntry == entry ? SelectedStyle : NormalStyle; }
    bool operator==(const ViewState&) const = default;
};

// What a click asks of the window after the controller has handled it.
enum class ClickOutcome {
    NothingHandled, // the name named no control, or the control does nothing
    ArrowFollowed, // page and arrows changed; entry styles untouched
    EntryChosen, // page, arrows and every entry's style changed
    EndRequested, // Exit: close the window and end the program
};

class NavigationController final {
public:
    const ViewState& state() const { return m_state; }

    // A click on an entry: the page it opens with that page's arrows, the
    // entry selected (EntryChosen); or, for Exit, nothing changed
    // (EndRequested).
    ClickOutcome click(EntryId entry);
    // A click on an arrow: the page it leads to with that page's arrows; the
    // selected entry stays (ArrowFollowed).
    ClickOutcome click(ArrowId arrow);
    // The control with this name ("Label3", "I5", ...); any other name does
    // nothing (NothingHandled).
    [[nodiscard]] ClickOutcome click(std::string_view controlName);

    void Label1_Click();
    void Label2_Click();
    void Label3_Click();
    void Label4_Click();
    void Label5_Click();
    [[nodiscard]] EndRequest Label6_Click();
    void Label7_Click();

    void I1_Click();
    void I2_Click();
    void I3_Click();
    void I4_Click();
    void I5_Click();
    void I6_Click();
    void I7_Click();
    void I8_Click();

private:
    void showPage(PageId page);

    ViewState m_state;
};

} // namespace quelvara
