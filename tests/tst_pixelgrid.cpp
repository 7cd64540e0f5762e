// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The pixel-grid reader of the icon and cursor sources, checked against the
// grid format: sizes, colour digits, transparency, the cursor fill, mirrors,
// hotspots, and the line every error names.
#include "pixelgrid.h"

#include <QTest>

using namespace quelvara::tools;

namespace {

// A grid as text again: hex digits, '.' for transparent, '#' for the cursor
// fill, rows joined by '/'.
QString rowsOf(const PixelGrid& grid)
{
    QStringList rows;
    for (int y = 0; y < grid.size; ++y) {
        QString row;
        for (int x = 0; x < grid.size; ++x) {
            // Transparent and CursorFill are tested first because they are not colour digits; any
            // other value prints as its first lowercase hex digit, which is why "AB" reads back as
            // "ab".
            const int pixel = grid.at(x, y);
            row += pixel == Transparent ? QChar(u'.')
                : pixel == CursorFill   ? QChar(u'#')
                                        : QString::number(pixel, 16).at(0);
        }
        rows.append(row);
    }
    return rows.join(u'/');
}

} // namespace

class TestPixelGrid : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void parses_data();
    void parses();
    void rejects_data();
    void rejects();
    void standardColours();
    void mirrorAndFill();
};

void TestPixelGrid::parses_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("grids");
    QTest::addColumn<QString>("hotspot"); // "x y", or empty for none
    QTest::addColumn<QString>("mirrorOf");

    // Lines starting with '#' and blank lines are skipped outside a grid.
    QTest::addRow("one grid with comments and blank lines") << "# ikona\n\nsize 3\n0.f\n.9.\nf.0\n# koniec\n"
                                                            << QStringList { "0.f/.9./f.0" } << ""
                                                            << "";
    QTest::addRow("every hex digit") << "size 4\n0123\n4567\n89ab\ncdef" << QStringList { "0123/4567/89ab/cdef" } << ""
                                     << "";
    QTest::addRow("capital hex digits") << "size 2\nAB\nCF" << QStringList { "ab/cf" } << ""
                                        << "";
    QTest::addRow("two grids in file order") << "size 2\n01\n10\nsize 1\nf" << QStringList { "01/10", "f" } << ""
                                             << "";
    // Inside a grid a '#' is the cursor fill, so the row "#.." is read as pixels, not as a
    // comment.
    QTest::addRow("cursor: fill, hotspot, and a row starting with '#' is no comment")
        << "hotspot 1 2\nsize 3\n#..\nf#.\nff#" << QStringList { "#../f#./ff#" } << "1 2"
        << "";
    // A mirror source holds no grids of its own, only the name of the icon it mirrors.
    QTest::addRow("mirror of another icon") << "# zrkadlo\nmirror hand-right\n"
                                            << QStringList {} << ""
                                            << "hand-right";
}

void TestPixelGrid::parses()
{
    QFETCH(QString, source);
    QFETCH(QStringList, grids);
    QFETCH(QString, hotspot);
    QFETCH(QString, mirrorOf);

    QString error;
    const auto parsed = parsePixelSource(source, &error);
    QVERIFY2(parsed, qPrintable(error));
    QStringList actual;
    for (const PixelGrid& grid : parsed->grids) {
        // Each grid stores exactly size × size pixels.
        QCOMPARE(int(grid.pixels.size()), grid.size * grid.size);
        actual.append(rowsOf(grid));
    }
    QCOMPARE(actual, grids);
    // Formats the hotspot as "x y" to match the data column, or leaves it empty when there is
    // none.
    const QString actualHotspot = parsed->hotspot
        ? QStringLiteral("%1 %2").arg(parsed->hotspot->first).arg(parsed->hotspot->second)
        : QString();
    QCOMPARE(actualHotspot, hotspot);
    QCOMPARE(parsed->mirrorOf, mirrorOf);
}

void TestPixelGrid::rejects_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("gist");

    QTest::addRow("row too short") << "# x\nsize 3\n000\n00\n000" << 4 << "2 characters, expected 3";
    QTest::addRow("row too long") << "size 2\n00\n000" << 3 << "3 characters, expected 2";
    QTest::addRow("too few rows at the end of the file") << "size 3\n000\n000" << 4 << "ends after 2 rows";
    // The trailing newline makes an empty fourth line, which is read as a row of 0 characters.
    QTest::addRow("too few rows before a newline at the end") << "size 3\n000\n000\n" << 4 << "0 characters";
    QTest::addRow("letter that is no hex digit") << "size 2\n00\n0g" << 3 << "'g'";
    QTest::addRow("space inside a row") << "size 2\n0 \n00" << 2 << "' '";
    QTest::addRow("size zero") << "\nsize 0" << 2 << "\"0\" is not a grid size";
    QTest::addRow("size that is no number") << "size tri" << 1 << "\"tri\"";
    QTest::addRow("size too large") << "size 257" << 1 << "\"257\"";
    QTest::addRow("rows without a size") << "# bez veľkosti\n000\n000\n000" << 2 << "cannot read \"000\"";
    QTest::addRow("hotspot that is no number") << "hotspot 1 x\nsize 1\n0" << 1 << "two whole numbers";
    QTest::addRow("hotspot with one number") << "size 1\n0\nhotspot 1" << 3 << "cannot read";
    QTest::addRow("unknown keyword") << "size 1\n0\n\nfarba 3" << 4 << "cannot read \"farba 3\"";
    // A file with no grid at all is blamed on its last line.
    QTest::addRow("no grid at all") << "# len poznámka\nhotspot 0 0" << 2 << "no grid";
}

void TestPixelGrid::rejects()
{
    QFETCH(QString, source);
    QFETCH(int, line);
    QFETCH(QString, gist);
    QString error;
    QVERIFY(!parsePixelSource(source, &error));
    // Every error begins with "line N: ", and gist only has to appear somewhere after it.
    QVERIFY2(error.startsWith(QStringLiteral("line %1: ").arg(line)), qPrintable(error));
    QVERIFY2(error.contains(gist), qPrintable(error));
}

// Digits name the sixteen standard colours in their usual order: the dark
// ones, silver and grey, then the bright ones.
void TestPixelGrid::standardColours()
{
    const std::array<QRgb, 16> expected {
        0xFF000000,
        0xFF800000,
        0xFF008000,
        0xFF808000,
        0xFF000080,
        0xFF800080,
        0xFF008080,
        0xFFC0C0C0,
        0xFF808080,
        0xFFFF0000,
        0xFF00FF00,
        0xFFFFFF00,
        0xFF0000FF,
        0xFFFF00FF,
        0xFF00FFFF,
        0xFFFFFFFF,
    };
    QString error;
    // The 16 digits fill the first 16 cells in row-major order, and the 9 dots make the rest
    // transparent.
    const auto parsed = parsePixelSource(QStringLiteral("size 5\n01234\n56789\nabcde\nf....\n....."), &error);
    QVERIFY2(parsed, qPrintable(error));
    const QImage image = parsed->grids.front().toImage();
    QCOMPARE(image.size(), QSize(5, 5));
    for (int i = 0; i < 25; ++i) {
        const QRgb pixel = image.pixel(i % 5, i / 5);
        if (i < 16)
            QCOMPARE(QString::number(pixel, 16), QString::number(expected[std::size_t(i)], 16));
        else
            QCOMPARE(qAlpha(pixel), 0);
    }
}

void TestPixelGrid::mirrorAndFill()
{
    QString error;
    const auto parsed = parsePixelSource(QStringLiteral("size 3\n01.\n#2.\n3#4"), &error);
    QVERIFY2(parsed, qPrintable(error));
    const PixelGrid& grid = parsed->grids.front();
    // Mirroring reverses each row: "01." becomes ".10", "#2." becomes ".2#" and "3#4" becomes
    // "4#3".
    QCOMPARE(rowsOf(grid.mirrored()), QStringLiteral(".10/.2#/4#3"));
    // Filling with 9 replaces only the '#' cells and leaves digits and transparency unchanged.
    QCOMPARE(rowsOf(grid.filled(9)), QStringLiteral("01./92./394"));
    QCOMPARE(rowsOf(grid.mirrored().mirrored()), rowsOf(grid));
}

QTEST_APPLESS_MAIN(TestPixelGrid)
#include "tst_pixelgrid.moc"
