// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "navigation.h"

#include "tables.h"

namespace quelvara {

// Rewrites every arrow flag from the page's arrow set, so the previous page's arrows are cleared;
// for Tk2, I2 and I3 become true and all others false. The selected entry is not touched.
void NavigationController::showPage(PageId page)
{
    m_state.page = page;
    const ArrowSet arrows = arrowSetOf(page);
    for (ArrowId arrow : AllArrows)
        m_state.arrows[indexOf(arrow)] = arrows.contains(arrow);
}

ClickOutcome NavigationController::click(EntryId entry)
{
    const EntryAction action = actionOf(entry);
    // Returns before showPage, so Exit leaves page, arrows and selection as they were.
    if (std::holds_alternative<EndRequest>(action))
        return ClickOutcome::EndRequested;
    showPage(std::get<PageId>(action));
    m_state.selectedEntry = entry;
    return ClickOutcome::EntryChosen;
}

ClickOutcome NavigationController::click(ArrowId arrow)
{
    // After Label3 then I1 the page is Tk2 and Label3 stays selected.
    showPage(targetOf(arrow));
    return ClickOutcome::ArrowFollowed;
}

ClickOutcome NavigationController::click(std::string_view controlName)
{
    // Entry names are tried first; with names distinct across kinds the order decides nothing.
    if (const auto entry = entryNamed(controlName))
        return click(*entry);
    if (const auto arrow = arrowNamed(controlName))
        return click(*arrow);
    return ClickOutcome::NothingHandled;
}

// Each named operation discards the outcome click() returns.
void NavigationController::Label1_Click() { click(EntryId::Label1); }
void NavigationController::Label2_Click() { click(EntryId::Label2); }
void NavigationController::Label3_Click() { click(EntryId::Label3); }
void NavigationController::Label4_Click() { click(EntryId::Label4); }
void NavigationController::Label5_Click() { click(EntryId::Label5); }
// Bypasses click() and changes no state; it only returns the EndRequest held in the menu table's
// Exit row.
EndRequest NavigationController::Label6_Click() { return std::get<EndRequest>(actionOf(EntryId::Label6)); }
void NavigationController::Label7_Click() { click(EntryId::Label7); }

void NavigationController::I1_Click() { click(ArrowId::I1); }
void NavigationController::I2_Click() { click(ArrowId::I2); }
void NavigationController::I3_Click() { click(ArrowId::I3); }
void NavigationController::I4_Click() { click(ArrowId::I4); }
void NavigationController::I5_Click() { click(ArrowId::I5); }
void NavigationController::I6_Click() { click(ArrowId::I6); }
void NavigationController::I7_Click() { click(ArrowId::I7); }
void NavigationController::I8_Click() { click(ArrowId::I8); }

} // namespace quelvara
