// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading and writing the files the build tools make. Each failure throws
// std::runtime_error naming the file and why.
#pragma once

#include <QByteArray>
#include <QString>

namespace quelvara::tools {

QByteArray readFile(const QString& path);

// Writes bytes to path, unless the file holds them already: left untouched,
// it keeps its time, and the build rebuilds nothing made from it.
void writeFile(const QString& path, const QByteArray& bytes);

} // namespace quelvara::tools
