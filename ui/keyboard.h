// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// What each key does in the window, decided from the state shown and the
// control that has the focus; the window only carries it out.
//
//   Tab, Shift+Tab      the focus to the next or previous control: the
//                       entries top to bottom, then the hands shown, left
//                       before right, and round again
//   Enter, Space        the focused control, as a click on it
//   Right, Page Down    the forward hand, where one is shown
//   Left, Page Up       the back hand, where one is shown
//   anything else       nothing (Escape included): the window is ended only
//                       by Exit or the desktop's own close
#pragma once

#include "navigation.h"

#include <QtCore/qnamespace.h>

#include <optional>
#include <variant>
#include <vector>

namespace quelvara {

// A control that takes the focus: a menu entry or a hand.
using FocusableControl = std::variant<EntryId, ArrowId>;

enum class Key { Tab, Backtab, Enter, Space, Right, PageDown, Left, PageUp, Escape, Other };

// The key a key press is, from Qt's key code and modifiers. With Ctrl, Alt
// or Meta held (Alt+F4 among them) a key is Other, and so left to the
// desktop; Shift counts only with Tab. A key held down repeats only Tab and
// Shift+Tab: a held Enter or Page Down is one press.
Key keyOf(int qtKey, Qt::KeyboardModifiers modifiers, bool autoRepeat);

struct KeyAction {
    enum class Kind { Nothing, MoveFocus, Activate };
    Kind kind { Kind::Nothing };
    FocusableControl control {};
    bool operator==(const KeyAction&) const = default;
};

// The controls that can take the focus in state, in Tab's order.
std::vector<FocusableControl> focusOrder(const ViewState& state);

// What key does in state while focused has the focus (none: no control has
// it, as at the start).
KeyAction keyAction(Key key, std::optional<FocusableControl> focused, const ViewState& state);

// Where the focus goes once state is shown, when focused had it before: it
// stays where it is while that control is shown; a hand that is hidden
// passes it to the hand shown on the same side, else to the other hand
// shown, else to the selected entry, the chapter's.
std::optional<FocusableControl> focusAfter(FocusableControl focused, const ViewState& state);

} // namespace quelvara
