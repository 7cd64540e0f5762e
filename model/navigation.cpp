// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "navigation.h"

#include "tables.h"

namespace quelvara {

ArrowSet ViewState::visibleArrows() const
{
    ArrowSet visible;
    for (ArrowId arrow : AllArrows) {
        if (isVisible(arrow))
            visible = visible.with(arrow);
    }
    return visible;
}

void NavigationController::showPage(PageId page)
{
    m_state.page = page;
    const ArrowSet arrows = arrowSetOf(page);
    for (ArrowId arrow : AllArrows)
        m_state.arrows[indexOf(arrow)] = arrows.contains(arrow);
}

void NavigationController::choose(EntryId entry)
{
    showPage(std::get<PageId>(actionOf(entry)));
    m_state.selectedEntry = entry;
}

ClickOutcome NavigationController::click(std::string_view controlName)
{
    if (const auto entry = entryNamed(controlName)) {
        const EntryOperation& operation = EntryOperations[indexOf(*entry)];
        if (const auto* exit = std::get_if<ExitOperation>(&operation)) {
            [[maybe_unused]] const EndRequest request = (this->*(*exit))();
            return ClickOutcome::EndRequested;
        }
        (this->*std::get<ClickOperation>(operation))();
        return ClickOutcome::EntryChosen;
    }
    if (const auto arrow = arrowNamed(controlName)) {
        (this->*ArrowOperations[indexOf(*arrow)])();
        return ClickOutcome::ArrowFollowed;
    }
    return ClickOutcome::NothingHandled;
}

void NavigationController::Label1_Click() { choose(EntryId::Label1); }
void NavigationController::Label2_Click() { choose(EntryId::Label2); }
void NavigationController::Label3_Click() { choose(EntryId::Label3); }
void NavigationController::Label4_Click() { choose(EntryId::Label4); }
void NavigationController::Label5_Click() { choose(EntryId::Label5); }
EndRequest NavigationController::Label6_Click() { return std::get<EndRequest>(actionOf(EntryId::Label6)); }
void NavigationController::Label7_Click() { choose(EntryId::Label7); }

void NavigationController::I1_Click() { showPage(targetOf(ArrowId::I1)); }
void NavigationController::I2_Click() { showPage(targetOf(ArrowId::I2)); }
void NavigationController::I3_Click() { showPage(targetOf(ArrowId::I3)); }
void NavigationController::I4_Click() { showPage(targetOf(ArrowId::I4)); }
void NavigationController::I5_Click() { showPage(targetOf(ArrowId::I5)); }
void NavigationController::I6_Click() { showPage(targetOf(ArrowId::I6)); }
void NavigationController::I7_Click() { showPage(targetOf(ArrowId::I7)); }
void NavigationController::I8_Click() { showPage(targetOf(ArrowId::I8)); }

} // namespace quelvara
