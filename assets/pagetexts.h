// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// What each page says, for those who cannot see it: its title and its whole
// text spelled for speech, read from the same page sources the page bitmaps
// are drawn from, so the two never disagree.
#pragma once

#include "identifiers.h"

#include <QString>

namespace quelvara {

struct PageText {
    QString title;
    QString spoken;
};

// The sources are built into the program; each page's is read the first
// time its text is asked for.
const PageText& pageTextOf(PageId page);

// The page's title alone, as the menu entry that opens it describes itself:
// read from the page's source without making its spoken text.
QString pageTitleOf(PageId page);

} // namespace quelvara
