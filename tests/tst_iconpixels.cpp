// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// Every icon and cursor as the program decodes it is the pixel grid it was
// drawn from, pixel for pixel: a '.' transparent, a digit opaque in the
// standard colour it names, a cursor's '#' opaque in the cursor's colour.
// The grids in assets/icons are the judge, not a reader of the written
// files, so a writer that gets the files wrong cannot agree with itself.
#include "imagelibrary.h"
#include "pixelgrid.h"

#include <QFile>
#include <QTest>

using namespace quelvara;
using quelvara::tools::PixelGrid;
using quelvara::tools::PixelSource;

namespace {

// The sixteen standard colours, by the digit that names them in a grid.
constexpr std::array<QRgb, 16> Standard { 0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080,
    0xFF008080, 0xFFC0C0C0, 0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF,
    0xFFFFFFFF };

std::optional<PixelSource> sourceNamed(const QString& fileName, QString* error)
{
    QFile file(QStringLiteral(QUELVARA_SOURCE_DIR "/assets/icons/") + fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = fileName + QStringLiteral(": ") + file.errorString();
        return std::nullopt;
    }
    return tools::parsePixelSource(QString::fromUtf8(file.readAll()), error);
}

} // namespace

class TestIconPixels : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void decodedAsDrawn_data();
    void decodedAsDrawn();
};

void TestIconPixels::decodedAsDrawn_data()
{
    QTest::addColumn<ImageRole>("role");
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("size");
    QTest::addColumn<QRgb>("fill"); // a cursor's colour for '#'
    for (const ImageRoleRow& row : ImageRoleTable) {
        if (row.kind != ImageKind::Icon)
            continue;
        const QString name = QString::fromLatin1(row.fileName.data(), qsizetype(row.fileName.size()));
        const QString stem = name.left(name.lastIndexOf(u'.'));
        QTest::addRow("%s", row.fileName.data()) << row.role << stem + QStringLiteral(".icon") << 32 << QRgb(0);
    }
    // The book's small image is the window's icon in title bars.
    QTest::addRow("book.ico, 16 x 16") << ImageRole::Book << QStringLiteral("book.icon") << 16 << QRgb(0);
    // One arrow, in the menu's red and in black.
    QTest::addRow("cursor-red.cur") << ImageRole::RedCursor << QStringLiteral("arrow.cursor") << 32 << Standard[9];
    QTest::addRow("cursor-black.cur") << ImageRole::BlackCursor << QStringLiteral("arrow.cursor") << 32 << Standard[0];
}

void TestIconPixels::decodedAsDrawn()
{
    QFETCH(ImageRole, role);
    QFETCH(QString, source);
    QFETCH(int, size);
    QFETCH(QRgb, fill);

    QString error;
    std::optional<PixelSource> drawn = sourceNamed(source, &error);
    QVERIFY2(drawn, qPrintable(error));
    if (!drawn->mirrorOf.isEmpty()) {
        const std::optional<PixelSource> original = sourceNamed(drawn->mirrorOf + QStringLiteral(".icon"), &error);
        QVERIFY2(original, qPrintable(error));
        drawn->grids.clear();
        for (const PixelGrid& grid : original->grids)
            drawn->grids.push_back(grid.mirrored());
    }
    const PixelGrid* grid = drawn->grid(size);
    QVERIFY2(grid, "the source has no grid of the size");

    const auto library = ImageLibrary::load(&error);
    QVERIFY2(library, qPrintable(error));
    const QImage& image = size == 16 ? library->smallBook() : library->image(role);
    QCOMPARE(image.size(), QSize(size, size));
    if (drawn->hotspot)
        QCOMPARE(library->hotspot(role), QPoint(drawn->hotspot->first, drawn->hotspot->second));

    int transparent = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int index = grid->at(x, y);
            const QRgb expected = index == tools::Transparent ? 0u
                : index == tools::CursorFill                  ? fill
                                                              : Standard[std::size_t(index)];
            const QRgb actual = qAlpha(image.pixel(x, y)) == 0 ? 0u : image.pixel(x, y);
            if (actual != expected)
                QFAIL(qPrintable(QStringLiteral("(%1, %2) is #%3, the grid says #%4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(actual, 8, 16, QLatin1Char('0'))
                                     .arg(expected, 8, 16, QLatin1Char('0'))));
            transparent += index == tools::Transparent ? 1 : 0;
        }
    }
    // A grid of one kind of pixel would show little of a mask.
    QVERIFY(transparent > 0 && transparent < size * size);
}

QTEST_GUILESS_MAIN(TestIconPixels)
#include "tst_iconpixels.moc"
