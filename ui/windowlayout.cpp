// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windowlayout.h"

namespace quelvara::layout {

const EntryRow& entryRow(EntryId entry)
{
    for (const EntryRow& row : Entries) {
        if (row.entry == entry)
            return row;
    }
    Q_UNREACHABLE();
}

} // namespace quelvara::layout
