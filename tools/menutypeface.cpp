// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "menutypeface.h"

#include "qtstring.h"
#include "windowlayout.h"

#include <QFontDatabase>
#include <QStringList>

namespace quelvara {

namespace {

// The stand-in is a little wider than the designed face; tightening its
// letters by half a pixel keeps every caption on one line in its label.
constexpr qreal Tracking = -0.5;

QString designedFamily() { return toQString(layout::MenuFont.family); }

} // namespace

void useForMenu(const QString& family) { QFont::insertSubstitution(designedFamily(), family); }

bool registerMenuTypeface(const QString& fontFile, QString* error)
{
    const int id = QFontDatabase::addApplicationFont(fontFile);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (id < 0 || families.isEmpty()) {
        *error = QStringLiteral("%1: the menu typeface cannot be read").arg(fontFile);
        return false;
    }
    useForMenu(families.first());
    return true;
}

QFont menuFont(int pointSize)
{
    QFont font(designedFamily());
    font.setPointSize(pointSize);
    font.setWeight(QFont::Weight(layout::MenuFont.weight));
    font.setUnderline(layout::MenuFont.underline);
    font.setItalic(layout::MenuFont.italic);
    font.setLetterSpacing(QFont::AbsoluteSpacing, Tracking);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

} // namespace quelvara
