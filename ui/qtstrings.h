// The tables keep their texts as UTF-8 string views; this is where they
// become Qt strings.
#pragma once

#include <QString>

#include <string_view>

namespace quelvara {

inline QString toQString(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

} // namespace quelvara
