// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pagetexts.h"

#include "pagesource.h"
#include "qtstring.h"

#include <QFile>

#include <array>
#include <mutex>
#include <optional>

namespace quelvara {

namespace {

std::optional<PageSource> sourceOf(PageId page)
{
    QFile file(QStringLiteral(":/pages/%1.page").arg(toQString(nameOf(page))));
    QString error;
    return file.open(QIODevice::ReadOnly) ? parsePageSource(QString::fromUtf8(file.readAll()), &error) : std::nullopt;
}

// The build draws every page from these very sources, so they parse; the
// page's name stands in should one ever not.
PageText readPageText(PageId page)
{
    const auto source = sourceOf(page);
    if (!source)
        return { toQString(nameOf(page)), QString() };
    return { source->title, spokenTextOf(*source) };
}

} // namespace

const PageText& pageTextOf(PageId page)
{
    // Each page's text is read when it is first asked for: reading them all
    // at once held up the first click that showed a page by milliseconds.
    static std::array<std::once_flag, PageCount> read;
    static std::array<PageText, PageCount> texts;
    std::call_once(read[indexOf(page)], [page] { texts[indexOf(page)] = readPageText(page); });
    return texts[indexOf(page)];
}

QString pageTitleOf(PageId page)
{
    const auto source = sourceOf(page);
    return source ? source->title : toQString(nameOf(page));
}

} // namespace quelvara
