// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "identifiers.h"

namespace quelvara {

namespace {

// Linear search that pairs position i of the names with position i of the ids; both arrays are
// made from the same list, so the pairing holds, and distinct names make the first match the only
// one.
template<typename Id, std::size_t N>
std::optional<Id> findNamed(
    const std::array<std::string_view, N>& names, const std::array<Id, N>& ids, std::string_view name)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == name)
            return ids[i];
    }
    // Any unlisted name ends here, including one that differs only in case.
    return std::nullopt;
}

} // namespace

std::optional<PageId> pageNamed(std::string_view name) { return findNamed(identifierNames::Pages, AllPages, name); }
std::optional<EntryId> entryNamed(std::string_view name)
{
    return findNamed(identifierNames::Entries, AllEntries, name);
}
std::optional<ArrowId> arrowNamed(std::string_view name) { return findNamed(identifierNames::Arrows, AllArrows, name); }

} // namespace quelvara
