// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// Identifiers of the presentation's pages, menu entries and arrows.
//
// Each identifier is the name of the window element that shows it: a page is
// named after the bitmap kept for it, an entry is its label and an arrow is
// its icon. Names enter and leave the program only through the functions
// below; everything inside works with the enums.
//
// Each kind is listed once, in its fixed order, in the lists below; the enum,
// the count, the All* order and the names are all made from that list, and
// every table sized by a count is checked against it. The build takes the
// picture files' names from the picture generator, which draws one bitmap
// per page listed here; so a page is added here and nowhere else but in its
// table rows and its source file.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

// clang-format off
#define QUELVARA_PAGES(X) \
    X(Vlas) \
    X(Hd) \
    X(Tk1) \
    X(Tk2) \
    X(Tk3) \
    X(Az1) \
    X(Az2) \
    X(Az3) \
    X(Apl) \
    X(ab)

#define QUELVARA_ENTRIES(X) \
    X(Label1) \
    X(Label2) \
    X(Label3) \
    X(Label4) \
    X(Label5) \
    X(Label6) \
    X(Label7)

#define QUELVARA_ARROWS(X) \
    X(I1) \
    X(I2) \
    X(I3) \
    X(I4) \
    X(I5) \
    X(I6) \
    X(I7) \
    X(I8)
// clang-format on

namespace quelvara {

#define QUELVARA_ENUMERATOR(name) name,
enum class PageId { QUELVARA_PAGES(QUELVARA_ENUMERATOR) };
enum class EntryId { QUELVARA_ENTRIES(QUELVARA_ENUMERATOR) };
enum class ArrowId { QUELVARA_ARROWS(QUELVARA_ENUMERATOR) };
#undef QUELVARA_ENUMERATOR

// The fixed enumeration orders every whole-state assignment follows.
#define QUELVARA_PAGE_ID(name) PageId::name,
#define QUELVARA_ENTRY_ID(name) EntryId::name,
#define QUELVARA_ARROW_ID(name) ArrowId::name,
inline constexpr std::array AllPages { QUELVARA_PAGES(QUELVARA_PAGE_ID) };
inline constexpr std::array AllEntries { QUELVARA_ENTRIES(QUELVARA_ENTRY_ID) };
inline constexpr std::array AllArrows { QUELVARA_ARROWS(QUELVARA_ARROW_ID) };
#undef QUELVARA_PAGE_ID
#undef QUELVARA_ENTRY_ID
#undef QUELVARA_ARROW_ID

inline constexpr std::size_t PageCount = AllPages.size();
inline constexpr std::size_t EntryCount = AllEntries.size();
inline constexpr std::size_t ArrowCount = AllArrows.size();

namespace identifierNames {
#define QUELVARA_NAME(name) #name,
inline constexpr std::array<std::string_view, PageCount> Pages { QUELVARA_PAGES(QUELVARA_NAME) };
inline constexpr std::array<std::string_view, EntryCount> Entries { QUELVARA_ENTRIES(QUELVARA_NAME) };
inline constexpr std::array<std::string_view, ArrowCount> Arrows { QUELVARA_ARROWS(QUELVARA_NAME) };
#undef QUELVARA_NAME
} // namespace identifierNames

constexpr std::size_t indexOf(PageId page) { return static_cast<std::size_t>(page); }
constexpr std::size_t indexOf(EntryId entry) { return static_cast<std::size_t>(entry); }
constexpr std::size_t indexOf(ArrowId arrow) { return static_cast<std::size_t>(arrow); }

constexpr std::string_view nameOf(PageId page) { return identifierNames::Pages[indexOf(page)]; }
constexpr std::string_view nameOf(EntryId entry) { return identifierNames::Entries[indexOf(entry)]; }
constexpr std::string_view nameOf(ArrowId arrow) { return identifierNames::Arrows[indexOf(arrow)]; }

// Exact, case-sensitive look-ups; any other name is not found.
std::optional<PageId> pageNamed(std::string_view name);
std::optional<EntryId> entryNamed(std::string_view name);
std::optional<ArrowId> arrowNamed(std::string_view name);

namespace identifierChecks {

// Names are distinct across the three kinds too, since they share the
// dispatcher's name space and the tests' row tags, and they are plain letters
// and digits, fit for file names.
constexpr bool namesAreDistinctAndPlain()
{
    std::array<std::string_view, PageCount + EntryCount + ArrowCount> all {};
    std::size_t count = 0;
    for (std::string_view name : identifierNames::Pages)
        all[count++] = name;
    for (std::string_view name : identifierNames::Entries)
        all[count++] = name;
    for (std::string_view name : identifierNames::Arrows)
        all[count++] = name;
    for (std::size_t i = 0; i < count; ++i) {
        for (char c : all[i]) {
            if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
                return false;
        }
        for (std::size_t j = 0; j < i; ++j) {
            if (all[i] == all[j])
                return false;
        }
    }
    return true;
}
static_assert(namesAreDistinctAndPlain());

} // namespace identifierChecks

} // namespace quelvara
