// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The quantiser that gives every page its own 256-colour palette: kept
// colours stay exact, the palette never grows past its limit, every pixel
// takes its nearest entry, and a picture with few colours survives unchanged.
#include "palette.h"

#include <QTest>

using namespace quelvara::tools;

// The data columns below hold colour lists, so QList<QRgb> must be a registered metatype before
// QTest can store it in a row.
Q_DECLARE_METATYPE(QList<QRgb>)

namespace {

// The kept set for several rows, and the source of the flat bands in manyColouredPicture, where y
// / 32 sends rows 0–31, 32–63 and 64–95 to black, green and white.
const QList<QRgb> PageColours { qRgb(0, 0, 0), qRgb(0, 0x80, 0), qRgb(0xFF, 0xFF, 0xFF) };

// The distance the quantiser promises to use for "nearest".
int weightedDistance(QRgb a, QRgb b)
{
    const int dr = qRed(a) - qRed(b);
    const int dg = qGreen(a) - qGreen(b);
    const int db = qBlue(a) - qBlue(b);
    // Green counts 4, blue 3 and red 2. For example, black against qRgb(0, 0x80, 0) gives dg =
    // 128, so the distance is 4 * 16384 = 65536.
    return 2 * dr * dr + 4 * dg * dg + 3 * db * db;
}

// A picture of exactly these colours, each repeated in a stripe pattern.
QImage pictureOf(const QList<QRgb>& colours)
{
    // Row 0 alone runs x from 0 to 22, so each colour of a list up to 23 long appears at least
    // once. The step of 3 per row turns the pattern into diagonal stripes.
    QImage image(23, 17, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, colours[(x + 3 * y) % colours.size()]);
    }
    return image;
}

// A picture with far more than 256 colours: smooth ramps, a patterned
// channel, and large flat areas of the page colours.
QImage manyColouredPicture()
{
    QImage image(128, 96, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Red rises with x, green with y offset by 40, and blue follows x * y wrapped to a
            // byte. At (10, 5) this gives qRgb(20, 50, 50), so most pixels differ.
            QRgb colour = qRgb(x * 2, y * 2 + 40, (x * y) % 256);
            // The first 20 columns are flat page colours, so the kept entries have large areas
            // that must map to them exactly.
            if (x < 20)
                colour = PageColours[y / 32];
            image.setPixel(x, y, colour);
        }
    }
    return image;
}

// Sets the alpha byte to 0xFF, so kept colours compare equal to opaque colour-table entries
// whatever alpha they were given with.
QList<QRgb> opaque(const QList<QRgb>& colours)
{
    QList<QRgb> result;
    for (QRgb colour : colours)
        result.append(colour | 0xFF000000u);
    return result;
}

} // namespace

class TestPalette : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fewColoursStayExact_data();
    void fewColoursStayExact();
    void manyColours_data();
    void manyColours();
};

void TestPalette::fewColoursStayExact_data()
{
    QTest::addColumn<QList<QRgb>>("colours");
    QTest::addColumn<QList<QRgb>>("keep");
    QTest::addColumn<int>("maxColours");

    // The two greens differ by one step of green; with room to spare, both must survive rather
    // than merge.
    QTest::addRow("two near greens, nothing kept")
        << QList<QRgb> { qRgb(0, 0x80, 0), qRgb(0, 0x81, 0) } << QList<QRgb> {} << 256;
    // Green is kept but absent from the picture, so the palette needs five exact entries: the
    // three kept colours plus the two greys.
    QTest::addRow("page colours kept, anti-aliased greys")
        << QList<QRgb> { qRgb(0, 0, 0), qRgb(0x40, 0x40, 0x40), qRgb(0xC0, 0xC0, 0xC0), qRgb(0xFF, 0xFF, 0xFF) }
        << PageColours << 256;
    QList<QRgb> sixteen;
    for (int i = 0; i < 16; ++i)
        sixteen.append(qRgb(i * 16, 255 - i * 16, (i * 37) % 256));
    // Sixteen distinct colours at a limit of 16 leave no spare entry, so none may be merged.
    QTest::addRow("as many colours as allowed") << sixteen << QList<QRgb> {} << 16;
    // The distinct colours are black, green, white, (1, 2, 3) and (200, 100, 50); green is both
    // kept and drawn. That makes exactly 5, so the kept colours missing from the picture still
    // count toward the limit.
    QTest::addRow("a kept colour absent from the picture takes room")
        << QList<QRgb> { qRgb(1, 2, 3), qRgb(200, 100, 50), qRgb(0, 0x80, 0) } << PageColours << 5;
}

void TestPalette::fewColoursStayExact()
{
    QFETCH(QList<QRgb>, colours);
    QFETCH(QList<QRgb>, keep);
    QFETCH(int, maxColours);

    const QImage picture = pictureOf(colours);
    const QImage result = quantize(picture, keep, maxColours);
    QCOMPARE(result.format(), QImage::Format_Indexed8);
    QVERIFY(result.colorCount() <= maxColours);
    for (QRgb colour : opaque(keep))
        QVERIFY2(result.colorTable().contains(colour), qPrintable(QString::number(colour, 16)));
    // Converting back must reproduce every pixel, which only holds if each pixel's entry is its
    // exact colour.
    QCOMPARE(result.convertToFormat(QImage::Format_RGB32), picture);
}

void TestPalette::manyColours_data()
{
    QTest::addColumn<int>("maxColours");
    QTest::addColumn<QList<QRgb>>("keep");
    QTest::addRow("a page: 256 entries, page colours kept") << 256 << PageColours;
    QTest::addRow("256 entries, nothing kept") << 256 << QList<QRgb> {};
    QTest::addRow("16 entries, page colours kept") << 16 << PageColours;
    // With three colours kept, four entries leave one free entry to stand for all the ramps.
    QTest::addRow("4 entries, page colours kept") << 4 << PageColours;
}

void TestPalette::manyColours()
{
    QFETCH(int, maxColours);
    QFETCH(QList<QRgb>, keep);

    const QImage picture = manyColouredPicture();
    const QImage result = quantize(picture, keep, maxColours);
    QCOMPARE(result.format(), QImage::Format_Indexed8);
    QCOMPARE(result.size(), picture.size());
    const QList<QRgb> palette = result.colorTable();
    QVERIFY(palette.size() <= maxColours);
    // Checked on its own as well, because an 8-bit index cannot reach more than 256 entries
    // whatever maxColours is.
    QVERIFY(palette.size() <= 256);
    for (QRgb colour : opaque(keep))
        QVERIFY2(palette.contains(colour), qPrintable(QString::number(colour, 16)));

    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            const int index = result.pixelIndex(x, y);
            QVERIFY(index < palette.size());
            // Seeded with the first entry, then the minimum over the whole palette. The comparison
            // is by distance, not by entry, so a pixel that takes any of several equally near
            // entries passes.
            int best = weightedDistance(pixel, palette.front());
            for (QRgb entry : palette)
                best = std::min(best, weightedDistance(pixel, entry));
            if (weightedDistance(pixel, palette[index]) != best)
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) %3 took entry %4, which is not the nearest")
                                     .arg(x)
                                     .arg(y)
                                     .arg(pixel, 0, 16)
                                     .arg(palette[index], 0, 16)));
        }
    }
}

// Runs the slots without an application object; the checks only build and read QImage data.
QTEST_APPLESS_MAIN(TestPalette)
#include "tst_palette.moc"
