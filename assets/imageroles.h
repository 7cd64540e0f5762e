// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The pictures the program carries besides the pages, each with the name of
// the file it is built into the program as.
#pragma once

#include "identifiers.h"
#include "pagegeometry.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace quelvara {

enum class ImageRole {
    Banner,
    HandRight,
    HandLeft,
    Tap,
    Eye,
    Aeroplane,
    Barrel,
    Book,
    RedCursor,
    BlackCursor,
    Captions
};

// A caption mask is an 8-bit bitmap of coverage: the menu captions in cells,
// tinted with the entries' colours when the window is built.
enum class ImageKind { TrueColourBitmap, Icon, Cursor, CaptionMasks };

// Every menu caption has a cell this size in the caption masks, two cells
// per entry, normal look above selected, entries in their fixed order, and
// each cell twice side by side: the coverage by the first glyph drawn on a
// pixel, and by a glyph drawn over it (see tools/captions.h). The widest
// entry is 153 pixels wide; all are 25 high.
inline constexpr int CaptionCellWidth = 153;
inline constexpr int CaptionCellHeight = 25;
inline constexpr std::size_t CaptionCellCount = 2 * EntryCount;

constexpr int captionCellTop(EntryId entry, bool selected)
{
    return int(2 * indexOf(entry) + (selected ? 1 : 0)) * CaptionCellHeight;
}

struct ImageRoleRow {
    ImageRole role;
    std::string_view fileName;
    ImageKind kind;
    int width;
    int height;
};

inline constexpr std::array<ImageRoleRow, 11> ImageRoleTable { {
    { ImageRole::Banner, "banner.bmp", ImageKind::TrueColourBitmap, BannerWidth, BannerHeight },
    { ImageRole::HandRight, "hand-right.ico", ImageKind::Icon, 32, 32 },
    { ImageRole::HandLeft, "hand-left.ico", ImageKind::Icon, 32, 32 },
    { ImageRole::Tap, "tap.ico", ImageKind::Icon, 32, 32 },
    { ImageRole::Eye, "eye.ico", ImageKind::Icon, 32, 32 },
    { ImageRole::Aeroplane, "aeroplane.ico", ImageKind::Icon, 32, 32 },
    { ImageRole::Barrel, "barrel.ico", ImageKind::Icon, 32, 32 },
    { ImageRole::Book, "book.ico", ImageKind::Icon, 32, 32 },
    { ImageRole::RedCursor, "cursor-red.cur", ImageKind::Cursor, 32, 32 },
    { ImageRole::BlackCursor, "cursor-black.cur", ImageKind::Cursor, 32, 32 },
    { ImageRole::Captions, "captions.bmp", ImageKind::CaptionMasks, 2 * CaptionCellWidth,
        CaptionCellHeight* int(CaptionCellCount) },
} };

constexpr const ImageRoleRow& imageRoleRow(ImageRole role) { return ImageRoleTable[static_cast<std::size_t>(role)]; }

// imageRoleRow() finds a role's row by its place in the enum.
constexpr bool imageRolesFollowTheEnum()
{
    for (std::size_t i = 0; i < ImageRoleTable.size(); ++i) {
        if (static_cast<std::size_t>(ImageRoleTable[i].role) != i)
            return false;
    }
    return true;
}
static_assert(imageRolesFollowTheEnum());

// Page bitmaps: 3780 pixels per metre (96 dpi); the banner: 2834 (72 dpi).
inline constexpr int PagePixelsPerMetre = 3780;
inline constexpr int BannerPixelsPerMetre = 2834;

} // namespace quelvara
