// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "files.h"

#include <QFile>
#include <QSaveFile>

#include <stdexcept>

namespace quelvara::tools {

// On failure, throws runtime_error naming the path and Qt's reason.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("%1: cannot be read: %2").arg(path, file.errorString()).toStdString());
    return file.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile existing(path);
    // The size is compared first, so the old file is read only when it could match; a missing file
    // fails to open and falls through to the write.
    if (existing.size() == bytes.size() && existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes)
        return;
    // QSaveFile replaces path only on commit, so a failed write leaves the old file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error(
            QStringLiteral("%1: cannot be written: %2").arg(path, file.errorString()).toStdString());
}

} // namespace quelvara::tools
