// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "identifiers.h"

#include <array>
#include <initializer_list>

namespace quelvara {

// A set of arrows, one member flag per arrow of the list in identifiers.h:
// it holds as many arrows as are listed there.
class ArrowSet final {
public:
    constexpr ArrowSet() = default;
    constexpr ArrowSet(std::initializer_list<ArrowId> arrows)
    {
        for (ArrowId arrow : arrows)
            m_members[indexOf(arrow)] = true;
    }

    constexpr bool contains(ArrowId arrow) const { return m_members[indexOf(arrow)]; }
    constexpr bool operator==(const ArrowSet&) const = default;

private:
    std::array<bool, ArrowCount> m_members {};
};

} // namespace quelvara
