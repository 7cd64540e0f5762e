// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The tables keep their names and captions as std::string_view, which
// promises no terminating NUL: a view always goes into a QString with its
// length, and as UTF-8, the tables' encoding.
#pragma once

#include <QString>

#include <string_view>

namespace quelvara {

inline QString toQString(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

} // namespace quelvara
