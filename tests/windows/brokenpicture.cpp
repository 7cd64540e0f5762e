// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The Windows program with one picture broken, for the test of its fatal
// message under Wine: the program's own start with the page Az2.bmp cut
// short, as a damaged program file would give it.
#include "presentation.h"

#include <QApplication>
#include <QFile>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    return quelvara::runPresentation([](const QString& name) -> std::optional<QByteArray> {
        QFile file(QStringLiteral(":/images/") + name);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        const QByteArray bytes = file.readAll();
        return name == u"Az2.bmp" ? bytes.left(300) : bytes;
    });
}
