// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// Reads every generated picture file field by field, independently of the
// writer that made it, and checks the layout the program relies on.
#include "identifiers.h"
#include "qtstring.h"

#include <QFile>
#include <QTest>

#include <cstdint>

namespace {

// Reads little-endian fields: u16 puts the first byte low, so the bytes 0x42 0x4D read as 0x4D42,
// and u32 joins two u16 values the same way.
class Reader {
public:
    explicit Reader(QByteArray bytes)
        : m_bytes(std::move(bytes))
    {
    }
    std::uint32_t u8(qsizetype at) const { return uchar(m_bytes.at(at)); }
    std::uint32_t u16(qsizetype at) const { return u8(at) | u8(at + 1) << 8; }
    std::uint32_t u32(qsizetype at) const { return u16(at) | u16(at + 2) << 16; }
    // Reinterprets the unsigned bits, so a stored negative height reads back negative.
    std::int32_t i32(qsizetype at) const { return std::int32_t(u32(at)); }
    qsizetype size() const { return m_bytes.size(); }

private:
    QByteArray m_bytes;
};

// A file that cannot be opened yields an empty array, which the size comparison at the start of
// each test then rejects.
QByteArray generated(const QString& name)
{
    QFile file(QStringLiteral(QUELVARA_GENERATED_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Checks one 4-bit image of an icon or cursor at offset; returns how many
// pixels its AND mask marks transparent.
int checkIconImage(const Reader& file, qsizetype at, int size)
{
    // QCOMPARE returns from the function it is in, which must return void. The lambda lets these
    // checks sit inside a function returning int, and icons() checks QTest::currentTestFailed
    // afterwards.
    [&] {
        QCOMPARE(file.u32(at), 40u);
        QCOMPARE(file.i32(at + 4), size);
        // The stored height is twice the icon's, because the colour image and the AND mask are
        // stacked in one bitmap.
        QCOMPARE(file.i32(at + 8), size * 2);
        QCOMPARE(file.u16(at + 12), 1u);
        QCOMPARE(file.u16(at + 14), 4u);
        QCOMPARE(file.u32(at + 16), 0u);
    }();
    // The mask follows the 40-byte header, the 16 four-byte palette entries and the pixels at 4
    // bits each. For a 32-pixel image at offset 22 that is 22 + 40 + 64 + 512 = 638.
    const qsizetype mask = at + 40 + 64 + size * size / 2;
    // Mask rows are padded to whole 32-bit words, so both 32 and 16 pixels give 4-byte rows.
    const int maskStride = ((size + 31) / 32) * 4;
    int transparent = 0;
    for (int row = 0; row < size; ++row) {
        for (int x = 0; x < size; ++x) {
            // The leftmost pixel is the highest bit of each mask byte; a set bit marks it
            // transparent.
            if (file.u8(mask + row * maskStride + x / 8) & (0x80u >> (x % 8)))
                ++transparent;
        }
    }
    return transparent;
}

} // namespace

class TestPictureFormats : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pages_data();
    void pages();
    void banner();
    void icons_data();
    void icons();
    void cursors_data();
    void cursors();
};

void TestPictureFormats::pages_data()
{
    QTest::addColumn<QString>("name");
    // One row per page, with the file named after the page.
    for (quelvara::PageId page : quelvara::AllPages) {
        const std::string_view name = quelvara::nameOf(page);
        QTest::addRow("%s", name.data()) << quelvara::toQString(name) + QStringLiteral(".bmp");
    }
}

void TestPictureFormats::pages()
{
    QFETCH(QString, name);
    const Reader file(generated(name));
    // 14 + 40 + 1024 bytes of header and 256-entry palette, plus 408 × 253 = 103224 bytes of rows,
    // gives 104302.
    QCOMPARE(file.size(), 104302);
    QCOMPARE(file.u16(0), 0x4D42u); // "BM"
    QCOMPARE(file.u32(2), 104302u);
    QCOMPARE(file.u32(6), 0u);
    QCOMPARE(file.u32(10), 14u + 40u + 1024u);
    QCOMPARE(file.u32(14), 40u);
    QCOMPARE(file.i32(18), 405);
    QCOMPARE(file.i32(22), 253); // positive height: bottom-up rows
    QCOMPARE(file.u16(26), 1u);
    QCOMPARE(file.u16(28), 8u);
    QCOMPARE(file.u32(30), 0u); // uncompressed
    // 405 one-byte pixels are padded up to the next multiple of 4, which is 408.
    QCOMPARE(file.u32(34), 408u * 253u); // rows padded to 408 bytes
    QCOMPARE(file.i32(38), 3780);
    QCOMPARE(file.i32(42), 3780);
    QCOMPARE(file.u32(46), 256u);

    // The padding bytes at the end of every row are zero, and index 0, the
    // background, is black.
    for (int row = 0; row < 253; ++row) {
        // Pixel data starts at 1078; bytes 405 to 407 of each row are the padding.
        for (int pad = 405; pad < 408; ++pad)
            QCOMPARE(file.u8(1078 + row * 408 + pad), 0u);
    }
    // The first palette entry sits right after the two headers, at 54, in blue, green, red,
    // reserved order.
    QCOMPARE(file.u32(54), 0u);
}

void TestPictureFormats::banner()
{
    const Reader file(generated(QStringLiteral("banner.bmp")));
    // 405 pixels × 3 bytes is 1215, padded to 1216; 54 + 1216 × 37 = 45046.
    QCOMPARE(file.size(), 45046);
    QCOMPARE(file.u16(0), 0x4D42u);
    QCOMPARE(file.u32(2), 45046u);
    QCOMPARE(file.u32(10), 54u);
    QCOMPARE(file.u32(14), 40u);
    QCOMPARE(file.i32(18), 405);
    QCOMPARE(file.i32(22), 37);
    QCOMPARE(file.u16(28), 24u);
    QCOMPARE(file.u32(30), 0u);
    QCOMPARE(file.u32(34), 1216u * 37u);
    QCOMPARE(file.i32(38), 2834);
    QCOMPARE(file.i32(42), 2834);
    // At 24 bits there is no palette, so the pixels start straight after the headers at 54.
    QCOMPARE(file.u32(46), 0u);
}

void TestPictureFormats::icons_data()
{
    QTest::addColumn<QString>("name");
    for (const char* icon : { "hand-right", "hand-left", "tap", "eye", "aeroplane", "barrel", "book" })
        QTest::addRow("%s", icon) << QString::fromLatin1(icon) + QStringLiteral(".ico");
}

void TestPictureFormats::icons()
{
    QFETCH(QString, name);
    const Reader file(generated(name));
    // A 6-byte header, two 16-byte directory entries and images of 744 and 296 bytes add up to
    // 1078.
    QCOMPARE(file.size(), 1078);
    QCOMPARE(file.u16(0), 0u);
    QCOMPARE(file.u16(2), 1u); // icon
    QCOMPARE(file.u16(4), 2u);

    const std::array sizes { 32, 16 };
    // 40 + 64 + 512 + 128 for the 32-pixel image and 40 + 64 + 128 + 64 for the 16-pixel one:
    // header, palette, 4-bit pixels and 4-byte mask rows.
    const std::array bytes { 744u, 296u };
    // The first image starts right after the directory, at 38, and each later one follows the one
    // before it.
    std::uint32_t expectedOffset = 6 + 2 * 16;
    for (std::size_t i = 0; i < 2; ++i) {
        const qsizetype entry = 6 + qsizetype(i) * 16;
        QCOMPARE(int(file.u8(entry)), sizes[i]);
        QCOMPARE(int(file.u8(entry + 1)), sizes[i]);
        QCOMPARE(file.u8(entry + 2), 16u);
        QCOMPARE(file.u16(entry + 4), 1u);
        QCOMPARE(file.u16(entry + 6), 4u);
        QCOMPARE(file.u32(entry + 8), bytes[i]);
        QCOMPARE(file.u32(entry + 12), expectedOffset);
        const int transparent = checkIconImage(file, expectedOffset, sizes[i]);
        // Failures inside checkIconImage only leave its lambda, so this check stops before bad
        // offsets are read further.
        if (QTest::currentTestFailed())
            return;
        // Every icon is a shape with transparent surroundings.
        QVERIFY2(transparent > 0 && transparent < sizes[i] * sizes[i], qPrintable(QString::number(transparent)));
        expectedOffset += bytes[i];
    }
}

void TestPictureFormats::cursors_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("fillIndex");
    QTest::addRow("red") << QStringLiteral("cursor-red.cur") << 9;
    QTest::addRow("black") << QStringLiteral("cursor-black.cur") << 0;
}

void TestPictureFormats::cursors()
{
    QFETCH(QString, name);
    QFETCH(int, fillIndex);
    const Reader file(generated(name));
    QCOMPARE(file.size(), 766);
    QCOMPARE(file.u16(0), 0u);
    QCOMPARE(file.u16(2), 2u); // cursor
    QCOMPARE(file.u16(4), 1u);
    QCOMPARE(file.u8(6), 32u);
    QCOMPARE(file.u8(7), 32u);
    // In a cursor entry, the fields an icon uses for planes and bit count hold the hotspot
    // instead.
    QCOMPARE(file.u16(10), 0u); // hotspot x
    QCOMPARE(file.u16(12), 0u); // hotspot y
    QCOMPARE(file.u32(14), 744u);
    QCOMPARE(file.u32(18), 22u);
    checkIconImage(file, 22, 32);

    // The tip, the top-left pixel, is drawn, and the arrow's fill is the
    // cursor's colour: white outline (15) and fill are the only colours.
    const qsizetype pixels = 22 + 40 + 64;
    const qsizetype mask = pixels + 512;
    auto index = [&](int x, int y) {
        // Rows are stored bottom-up, so y reads row 31 − y, and each 16-byte row packs two pixels
        // a byte, the left one in the high nibble. Pixel (3, 0) is the low nibble of byte pixels +
        // 31 × 16 + 1.
        const std::uint32_t byte = file.u8(pixels + (31 - y) * 16 + x / 2);
        return int(x % 2 ? byte & 0xF : byte >> 4);
    };
    auto transparent = [&](int x, int y) { return (file.u8(mask + (31 - y) * 4 + x / 8) & (0x80u >> (x % 8))) != 0; };
    // The hotspot is 0, 0, so the tip pixel must be opaque.
    QVERIFY(!transparent(0, 0));
    int filled = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            if (transparent(x, y))
                continue;
            QVERIFY2(index(x, y) == 15 || index(x, y) == fillIndex, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            filled += index(x, y) == fillIndex ? 1 : 0;
        }
    }
    // More than 20 fill pixels, so the arrow has a real body of the cursor's colour, not just an
    // outline.
    QVERIFY(filled > 20);
}

QTEST_APPLESS_MAIN(TestPictureFormats)
#include "tst_pictureformats.moc"
