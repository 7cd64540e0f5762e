// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "keyboard.h"

#include "tables.h"
#include "windowlayout.h"

#include <algorithm>
#include <array>

namespace quelvara {

namespace {

// The entries as they stand in the column, top to bottom.
std::array<EntryId, EntryCount> entriesTopToBottom()
{
    // Sorts a copy of the design's table by top, and stable_sort keeps the table's order for two
    // entries with the same top, so the result never varies.
    std::array<layout::EntryRow, EntryCount> rows = layout::Entries;
    std::stable_sort(rows.begin(), rows.end(),
        [](const layout::EntryRow& one, const layout::EntryRow& other) { return one.top < other.top; });
    std::array<EntryId, EntryCount> entries {};
    std::transform(rows.begin(), rows.end(), entries.begin(), [](const layout::EntryRow& row) { return row.entry; });
    return entries;
}

// Returns the first arrow of AllArrows that is visible on side, or none, since the arrows of one
// side share one place and take turns.
std::optional<ArrowId> shownOn(const ViewState& state, Side side)
{
    for (ArrowId arrow : AllArrows) {
        if (state.isVisible(arrow) && sideOf(arrow) == side)
            return arrow;
    }
    return std::nullopt;
}

// Entries are always shown, and a hand counts only while its arrow is visible.
bool isShown(FocusableControl control, const ViewState& state)
{
    const ArrowId* arrow = std::get_if<ArrowId>(&control);
    return !arrow || state.isVisible(*arrow);
}

// With no arrow, the default KeyAction is returned, and its kind is Nothing.
KeyAction activate(std::optional<ArrowId> arrow)
{
    return arrow ? KeyAction { KeyAction::Kind::Activate, *arrow } : KeyAction {};
}

} // namespace

Key keyOf(int qtKey, Qt::KeyboardModifiers modifiers, bool autoRepeat)
{
    // The keypad's Enter and arrows carry the keypad modifier.
    const Qt::KeyboardModifiers held = modifiers & ~Qt::KeypadModifier;
    // Shift+Tab comes as Key_Backtab or as Key_Tab with Shift, so it is settled before the rule
    // that any held modifier gives Other, and Ctrl or Alt with it still gives Other.
    if (qtKey == Qt::Key_Backtab || (qtKey == Qt::Key_Tab && held == Qt::ShiftModifier))
        return held & ~Qt::ShiftModifier ? Key::Other : Key::Backtab;
    if (held != Qt::NoModifier)
        return Key::Other;
    if (qtKey == Qt::Key_Tab)
        return Key::Tab;
    // Tab is matched before the repeat check, so only Tab and Shift+Tab repeat while held.
    if (autoRepeat)
        return Key::Other;
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Key::Enter;
    case Qt::Key_Space:
        return Key::Space;
    case Qt::Key_Right:
        return Key::Right;
    case Qt::Key_PageDown:
        return Key::PageDown;
    case Qt::Key_Left:
        return Key::Left;
    case Qt::Key_PageUp:
        return Key::PageUp;
    case Qt::Key_Escape:
        return Key::Escape;
    default:
        return Key::Other;
    }
}

std::vector<FocusableControl> focusOrder(const ViewState& state)
{
    // Built once, since the table never changes.
    static const std::array<EntryId, EntryCount> entries = entriesTopToBottom();
    std::vector<FocusableControl> order(entries.begin(), entries.end());
    // All the entries come first, then left hands before right, each side in AllArrows' order.
    for (Side side : { Side::Left, Side::Right }) {
        for (ArrowId arrow : AllArrows) {
            if (state.isVisible(arrow) && sideOf(arrow) == side)
                order.emplace_back(arrow);
        }
    }
    return order;
}

KeyAction keyAction(Key key, std::optional<FocusableControl> focused, const ViewState& state)
{
    switch (key) {
    case Key::Tab:
    case Key::Backtab: {
        const std::vector<FocusableControl> order = focusOrder(state);
        const auto at = focused ? std::find(order.begin(), order.end(), *focused) : order.end();
        const bool forward = key == Key::Tab;
        std::size_t next = 0;
        // For example, seven entries and one right hand make eight controls: Tab from index 7
        // gives (7 + 1) % 8 = 0, and Shift+Tab from 0 gives (0 + 7) % 8 = 7. With none focused, or
        // a hidden hand that is not found, Tab starts at 0 and Shift+Tab at 7.
        if (at == order.end())
            next = forward ? 0 : order.size() - 1;
        else
            next = (std::size_t(at - order.begin()) + (forward ? 1 : order.size() - 1)) % order.size();
        return { KeyAction::Kind::MoveFocus, order[next] };
    }
    case Key::Enter:
    case Key::Space:
        // A hidden hand that has the focus does nothing on Enter or Space.
        if (focused && isShown(*focused, state))
            return { KeyAction::Kind::Activate, *focused };
        return {};
    case Key::Right:
    case Key::PageDown:
        return activate(shownOn(state, Side::Right));
    case Key::Left:
    case Key::PageUp:
        return activate(shownOn(state, Side::Left));
    case Key::Escape:
    case Key::Other:
        return {};
    }
    // Reached only by a Key value outside the enumerators.
    return {};
}

std::optional<FocusableControl> focusAfter(FocusableControl focused, const ViewState& state)
{
    const ArrowId* hand = std::get_if<ArrowId>(&focused);
    // An entry keeps the focus in every state.
    if (!hand || state.isVisible(*hand))
        return focused;
    const Side side = sideOf(*hand);
    if (const auto same = shownOn(state, side))
        return *same;
    if (const auto other = shownOn(state, side == Side::Left ? Side::Right : Side::Left))
        return *other;
    // With no hand shown, the focus goes to the selected entry, or else to no control.
    if (state.selectedEntry)
        return *state.selectedEntry;
    return std::nullopt;
}

} // namespace quelvara
