// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bitmappixels.h"
#include "imagelibrary.h"
#include "pagegeometry.h"
#include "qtstring.h"
#include "tables.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QTest>
#include <QtEndian>

using namespace quelvara;

namespace {

// Reads a file from the program's Qt resources under :/images/; a name that cannot be opened gives
// an empty array, which the later header checks of each test then refuse.
QByteArray builtIn(const QString& fileName)
{
    QFile file(QStringLiteral(":/images/") + fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes the value little-endian, low byte first, as BMP, ICO and CUR store their fields; the
// caller keeps at + 1 inside the array.
void putU16(QByteArray& bytes, qsizetype at, quint16 value)
{
    bytes[at] = char(value & 0xFF);
    bytes[at + 1] = char(value >> 8);
}

void putU32(QByteArray& bytes, qsizetype at, quint32 value)
{
    // Low half first, so the four bytes come out little-endian.
    putU16(bytes, at, quint16(value));
    putU16(bytes, at + 2, quint16(value >> 16));
}

// An icon file holding only the second, 16 × 16 image of the given one.
QByteArray withoutLargeImage(const QByteArray& icon)
{
    // The second directory entry: the 6-byte file header, then 16 bytes per entry. Its byte length
    // and data offset are taken from the low two bytes of their fields.
    const qsizetype entry = 6 + 16;
    const quint32 size = quint32(uchar(icon[entry + 8])) | quint32(uchar(icon[entry + 9])) << 8;
    const quint32 offset = quint32(uchar(icon[entry + 12])) | quint32(uchar(icon[entry + 13])) << 8;
    // The file header, that one entry, then its image data straight after it.
    QByteArray result = icon.left(6) + icon.mid(entry, 16) + icon.mid(offset, size);
    // The image count becomes 1 and the entry's offset 22, the end of the header and the single
    // entry, where the image data now starts.
    putU16(result, 4, 1);
    putU32(result, 6 + 12, 22);
    return result;
}

// Where the header of an icon's or cursor's 32 × 32 image starts.
qsizetype largeImageAt(const QByteArray& icon)
{
    // Byte 4 is the directory's image count and each entry's first byte its width; the first entry
    // 32 wide gives its data offset, 12 bytes into the entry, and -1 means no entry is 32 wide.
    for (int i = 0; i < uchar(icon[4]); ++i) {
        if (uchar(icon[6 + 16 * i]) == 32)
            return qsizetype(qFromLittleEndian<quint32>(icon.constData() + 6 + 16 * i + 12));
    }
    return -1;
}

// An icon or cursor with its 32 × 32 image's header changed at a place.
QByteArray withLargeImageHeader(const QByteArray& icon, qsizetype at, int bytes, quint32 value)
{
    QByteArray changed = icon;
    const qsizetype header = largeImageAt(icon);
    // A 2-byte field gets the low 16 bits of value, any other width all 32 bits.
    if (bytes == 2)
        putU16(changed, header + at, quint16(value));
    else
        putU32(changed, header + at, value);
    return changed;
}

// A BMP of random pixels as Qt writes it: 8-bit with the picture's palette
// for an indexed picture, 24-bit otherwise, rows stored bottom-up.
QByteArray randomBitmap(QSize size, QImage::Format format, int colours)
{
    // Seeded from the size, so each size gives the same bytes on every run: 7 × 5 seeds 7 * 131 +
    // 5 = 922, 5 × 3 seeds 658.
    QRandomGenerator random(quint32(size.width() * 131 + size.height()));
    QImage image(size, format);
    if (format == QImage::Format_Indexed8) {
        QList<QRgb> table;
        for (int i = 0; i < colours; ++i)
            table.append(random.generate() | 0xFF000000u);
        image.setColorTable(table);
    }
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            if (format == QImage::Format_Indexed8)
                image.setPixel(x, y, random.bounded(colours));
            else
                image.setPixel(x, y, random.generate() | 0xFF000000u);
        }
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "bmp");
    writer.write(image);
    return buffer.data();
}

// The same picture with its rows stored top-down, which a negative height
// says.
QByteArray topDown(const QByteArray& bitmap)
{
    const auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(bitmap.constData() + at); };
    // The height field is at 22, the width at 18, the bit count at 28 and the offset of the pixel
    // data at 10.
    const qint32 height = qint32(u32(22));
    // Rows are padded to whole 4-byte words: width 7 at 8 bits gives (56 + 31) / 32 * 4 = 8 bytes,
    // width 5 at 24 bits gives (120 + 31) / 32 * 4 = 16.
    const qsizetype rowBytes = (qsizetype(u32(18)) * (uchar(bitmap[28]) | uchar(bitmap[29]) << 8) + 31) / 32 * 4;
    const qsizetype pixels = u32(10);
    QByteArray result = bitmap;
    // Each row is copied from the unchanged original, so rows already overwritten in result never
    // feed a later one: row y takes source row height - 1 - y.
    for (qint32 y = 0; y < height; ++y)
        result.replace(pixels + y * rowBytes, rowBytes, bitmap.mid(pixels + (height - 1 - y) * rowBytes, rowBytes));
    // A negative height marks top-down rows; the file size and every other field stay as they
    // were.
    putU32(result, 22, quint32(-height));
    return result;
}

} // namespace

// Checks the image library against Qt's own BMP, ICO and CUR readers, and its refusals at loading
// against altered bytes; each test loads its own library.
class TestImageLibrary : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyPictureDecodesToItsSize();
    void bitmapsReadAsQtReadsThem_data();
    void bitmapsReadAsQtReadsThem();
    void iconsReadAsQtReadsThem_data();
    void iconsReadAsQtReadsThem();
    void pagesAreDecodedOnceWhenAsked();
    void hiddenPicturesAreReadWhenAsked();
    void maskedPixelsAreTransparent_data();
    void maskedPixelsAreTransparent();
    void arrowCornersShowOnlyBackground();
    void craftedIconHeaders_data();
    void craftedIconHeaders();
    void badBytesAreReportedByName_data();
    void badBytesAreReportedByName();
};

void TestImageLibrary::everyPictureDecodesToItsSize()
{
    QString error;
    const auto library = ImageLibrary::load(&error);
    QVERIFY2(library, qPrintable(error));
    for (PageId page : AllPages) {
        const QImage& image = library->page(page);
        // Every page decodes to the page size in 32-bit RGB, whatever its file's depth.
        QCOMPARE(image.size(), QSize(PageWidth, PageHeight));
        QCOMPARE(image.format(), QImage::Format_RGB32);
    }
    for (const ImageRoleRow& row : ImageRoleTable) {
        const QImage& image = library->image(row.role);
        QVERIFY2(!image.isNull(), row.fileName.data());
        QCOMPARE(image.size(), QSize(row.width, row.height));
        // Only icons and cursors keep an alpha channel; every bitmap decodes opaque.
        QCOMPARE(image.hasAlphaChannel(), row.kind == ImageKind::Icon || row.kind == ImageKind::Cursor);
    }
    QCOMPARE(library->smallBook().size(), QSize(16, 16));
    // Both cursors have their hotspot at the top-left pixel.
    QCOMPARE(library->hotspot(ImageRole::RedCursor), QPoint(0, 0));
    QCOMPARE(library->hotspot(ImageRole::BlackCursor), QPoint(0, 0));
}

// The program reads its BMPs itself; Qt's reader is the judge of what their
// pixels are: every BMP built in, and odd widths (padded rows), short
// palettes and top-down rows.
void TestImageLibrary::bitmapsReadAsQtReadsThem_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QImage::Format>("format");
    // Each picture is checked at both of its file scales, named by fileNameOf.
    for (int scale : { 1, 2 }) {
        for (PageId page : AllPages) {
            const QString name = ImageLibrary::fileNameOf(page, scale);
            QTest::newRow(qPrintable(name)) << builtIn(name) << QImage::Format_RGB32;
        }
        for (const ImageRoleRow& row : ImageRoleTable) {
            if (row.kind != ImageKind::TrueColourBitmap && row.kind != ImageKind::CaptionMasks)
                continue;
            const QString name = ImageLibrary::fileNameOf(row.role, scale);
            // Caption masks are asked for as palette indices, every other bitmap as colours.
            const auto format = row.kind == ImageKind::CaptionMasks ? QImage::Format_Indexed8 : QImage::Format_RGB32;
            QTest::newRow(qPrintable(name)) << builtIn(name) << format;
        }
    }
    // Widths of 7 pixels at 8 bits and 5 at 24 bits make rows that need padding; 200 colours leave
    // the palette short of the 256 an 8-bit picture can index.
    const QByteArray indexed = randomBitmap({ 7, 5 }, QImage::Format_Indexed8, 200);
    const QByteArray trueColour = randomBitmap({ 5, 3 }, QImage::Format_RGB32, 0);
    QTest::newRow("8-bit, 200 colours, odd width, as indices") << indexed << QImage::Format_Indexed8;
    QTest::newRow("8-bit, 200 colours, odd width, as colours") << indexed << QImage::Format_RGB32;
    QTest::newRow("8-bit, top-down, as indices") << topDown(indexed) << QImage::Format_Indexed8;
    QTest::newRow("8-bit, top-down, as colours") << topDown(indexed) << QImage::Format_RGB32;
    QTest::newRow("24-bit, odd width") << trueColour << QImage::Format_RGB32;
    QTest::newRow("24-bit, top-down") << topDown(trueColour) << QImage::Format_RGB32;
}

void TestImageLibrary::bitmapsReadAsQtReadsThem()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QImage::Format, format);
    QVERIFY(bytes.startsWith("BM"));
    // Byte 28 is the low byte of the bit count; only 8-bit and 24-bit files are fed in.
    QVERIFY(uchar(bytes[28]) == 8 || uchar(bytes[28]) == 24);
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "bmp");
    QImage expected = reader.read();
    QVERIFY2(!expected.isNull(), qPrintable(reader.errorString()));
    // When colours are asked for, Qt's picture, indexed or not, is converted so that whole images
    // compare.
    if (format == QImage::Format_RGB32)
        expected.convertTo(QImage::Format_RGB32);
    const QImage image = bitmapPixels(bytes, format);
    QCOMPARE(image.format(), format);
    QCOMPARE(image.size(), expected.size());
    if (format == QImage::Format_Indexed8) {
        QCOMPARE(image.colorTable(), expected.colorTable());
        for (int y = 0; y < image.height(); ++y) {
            // Only the first width bytes of each scan line are compared, since QImage pads its
            // lines and the padding is not part of the picture.
            const QByteArrayView row(image.constScanLine(y), image.width());
            QVERIFY2(
                row == QByteArrayView(expected.constScanLine(y), expected.width()), qPrintable(QString::number(y)));
        }
    } else {
        QCOMPARE(image, expected);
    }
}

// Loading checks the pages' headers and decodes none of them; a page is
// decoded at its first look-up or through decodeNextPage(), in either case
// once.
void TestImageLibrary::pagesAreDecodedOnceWhenAsked()
{
    QString error;
    const auto library = ImageLibrary::load(&error);
    QVERIFY2(library, qPrintable(error));
    for (PageId page : AllPages)
        QVERIFY(!library->isDecoded(page));
    // Right after loading, no page is decoded and the decoding counter is at zero.
    QCOMPARE(library->pageDecodings(), 0);

    // The address of the stored image, so that later look-ups can be shown to return the same
    // object.
    const QImage* tk2 = &library->page(PageId::Tk2);
    QVERIFY(library->isDecoded(PageId::Tk2));
    QCOMPARE(library->pageDecodings(), 1);
    QCOMPARE(&library->page(PageId::Tk2), tk2);
    QCOMPARE(library->pageDecodings(), 1);

    int turns = 0;
    // decodeNextPage returns whether pages are left after its call, so the call that decodes the
    // last page returns false and is not counted: with Tk2 done, PageCount - 1 calls decode the
    // rest and turns ends at PageCount - 2.
    while (library->decodeNextPage())
        ++turns;
    // One page a call: every page left, the last call saying none is left.
    QCOMPARE(turns, int(PageCount) - 2);
    QCOMPARE(library->pageDecodings(), int(PageCount));
    // Once every page is decoded a call decodes nothing and still returns false.
    QVERIFY(!library->decodeNextPage());
    QCOMPARE(library->pageDecodings(), int(PageCount));
    QCOMPARE(&library->page(PageId::Tk2), tk2);
    QCOMPARE(library->page(PageId::Tk2).size(), QSize(PageWidth, PageHeight));
}

// QImageReader, told which image of the file to read, is the judge of the
// pixels.
void TestImageLibrary::iconsReadAsQtReadsThem_data()
{
    QTest::addColumn<ImageRole>("role");
    QTest::addColumn<int>("size");
    for (const ImageRoleRow& row : ImageRoleTable) {
        if (row.kind == ImageKind::Icon || row.kind == ImageKind::Cursor)
            QTest::addRow("%s", row.fileName.data()) << row.role << row.width;
    }
    QTest::addRow("book.ico, 16 x 16") << ImageRole::Book << 16;
}

void TestImageLibrary::iconsReadAsQtReadsThem()
{
    QFETCH(ImageRole, role);
    QFETCH(int, size);
    QString error;
    const auto library = ImageLibrary::load(&error);
    QVERIFY2(library, qPrintable(error));
    // A size of 16 occurs only for the book, whose small image has its own accessor.
    const QImage& image = size == 16 ? library->smallBook() : library->image(role);

    QByteArray bytes = builtIn(ImageLibrary::fileNameOf(role));
    QBuffer buffer(&bytes);
    // The reader is told the format, so a cursor file is read as a cursor and an icon file as an
    // icon.
    QImageReader reader(&buffer, imageRoleRow(role).kind == ImageKind::Cursor ? "cur" : "ico");
    QImage expected;
    // Walks the file's images until one has the asked size; size() looks at the current image
    // without reading its pixels.
    for (int i = 0; i < reader.imageCount() && expected.isNull(); ++i) {
        QVERIFY(reader.jumpToImage(i));
        if (reader.size() == QSize(size, size))
            expected = reader.read();
    }
    QVERIFY2(!expected.isNull(), "QImageReader found no image of the size");
    QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
    // The library holds icons premultiplied, so Qt's picture is converted to that format before
    // the compare.
    QCOMPARE(image, expected.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

// What the first frame does not show is read at the first look-up, once: the
// hands, hidden at the start, and the window icon and the cursors, which the
// window is given after that frame. Their files are checked with the rest.
void TestImageLibrary::hiddenPicturesAreReadWhenAsked()
{
    // The pictures the first frame does not need; every other role must already be decoded once
    // loading returns.
    const QList<ImageRole> later { ImageRole::HandRight, ImageRole::HandLeft, ImageRole::Book, ImageRole::RedCursor,
        ImageRole::BlackCursor };
    QString error;
    const auto library = ImageLibrary::load(&error);
    QVERIFY2(library, qPrintable(error));
    for (const ImageRoleRow& row : ImageRoleTable)
        QVERIFY2(library->isDecoded(row.role) != later.contains(row.role), row.fileName.data());
    const QImage* first = &library->image(ImageRole::HandRight);
    QCOMPARE(first->size(), QSize(32, 32));
    QVERIFY(library->isDecoded(ImageRole::HandRight));
    // Looking up one hand leaves the other undecoded.
    QVERIFY(!library->isDecoded(ImageRole::HandLeft));
    const qint64 key = first->cacheKey();
    QCOMPARE(&library->image(ImageRole::HandRight), first);
    // An unchanged cache key shows the image was neither replaced nor altered by the second
    // look-up.
    QCOMPARE(library->image(ImageRole::HandRight).cacheKey(), key);

    // The book's two sizes come together, whichever is asked for first.
    QCOMPARE(library->smallBook().size(), QSize(16, 16));
    QVERIFY(library->isDecoded(ImageRole::Book));
    QCOMPARE(library->image(ImageRole::Book).size(), QSize(32, 32));
    QVERIFY(!library->isDecoded(ImageRole::RedCursor));
    QCOMPARE(library->image(ImageRole::BlackCursor).size(), QSize(32, 32));
    // Each cursor is decoded on its own: reading the black one leaves the red one undecoded.
    QVERIFY(!library->isDecoded(ImageRole::RedCursor));
}

void TestImageLibrary::maskedPixelsAreTransparent_data()
{
    QTest::addColumn<ImageRole>("role");
    for (const ImageRoleRow& row : ImageRoleTable) {
        if (row.kind == ImageKind::Icon || row.kind == ImageKind::Cursor)
            QTest::addRow("%s", row.fileName.data()) << row.role;
    }
}

// The decoded alpha follows the file's AND mask pixel for pixel, so over a
// page the masked pixels show the page, not a box.
void TestImageLibrary::maskedPixelsAreTransparent()
{
    QFETCH(ImageRole, role);
    QString error;
    const auto library = ImageLibrary::load(&error);
    QVERIFY2(library, qPrintable(error));
    const QImage& image = library->image(role);
    const QByteArray file = builtIn(ImageLibrary::fileNameOf(role));
    // The data offset of the first directory entry, whose field is at 6 + 12, read from its low
    // two bytes; the test takes that first image to be the 32 × 32 one.
    const qsizetype image32 = qsizetype(uchar(file[18])) | qsizetype(uchar(file[19])) << 8;
    // The AND mask follows a 40-byte info header, a 16-entry palette of 4 bytes each and 32 × 32
    // pixels at 4 bits, 512 bytes: the layout of a 16-colour image.
    const qsizetype mask = image32 + 40 + 64 + 512;

    int transparent = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // Mask rows are 4 bytes, stored bottom-up, the leftmost pixel in the highest bit:
            // pixel (10, 0) is bit 0x20 of byte 1 of the last row. A set bit means transparent.
            const bool masked = uchar(file[mask + (31 - y) * 4 + x / 8]) & (0x80 >> (x % 8));
            QCOMPARE(qAlpha(image.pixel(x, y)) == 0, masked);
            transparent += masked ? 1 : 0;
        }
    }
    // A mask with no set bits would let an image without any transparency pass.
    QVERIFY(transparent > 0);
}

void TestImageLibrary::arrowCornersShowOnlyBackground()
{
    QString error;
    const auto library = ImageLibrary::load(&error);
    QVERIFY2(library, qPrintable(error));
    for (PageId page : AllPages) {
        const QImage& image = library->page(page);
        for (ArrowId arrow : AllArrows) {
            if (!arrowSetOf(page).contains(arrow))
                continue;
            // Every pixel of the strip under an arrow's place, from ArrowTop to the page's foot
            // and ArrowSize columns wide, clipped at the page's right edge, must be opaque black.
            const int left = arrowLeft(sideOf(arrow));
            for (int y = ArrowTop; y < PageHeight; ++y) {
                for (int x = left; x < std::min(left + ArrowSize, PageWidth); ++x) {
                    if (image.pixel(x, y) != qRgb(0, 0, 0))
                        QFAIL(qPrintable(QStringLiteral("%1 under %2 at (%3, %4)")
                                             .arg(ImageLibrary::fileNameOf(page))
                                             .arg(toQString(nameOf(arrow)))
                                             .arg(x)
                                             .arg(y)));
                }
            }
        }
    }
}

void TestImageLibrary::badBytesAreReportedByName_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("error");
    // The messages are shown to the user, in Slovak.

    const QByteArray tk1 = builtIn(QStringLiteral("Tk1.bmp"));
    QByteArray narrow = builtIn(QStringLiteral("Vlas.bmp"));
    // 405 is the width a page must have; 404 fails the size check while the file stays readable.
    putU32(narrow, 18, 404);
    QByteArray wrongMagic = builtIn(QStringLiteral("banner.bmp"));
    wrongMagic[0] = 'X';
    // Everything after the 6-byte header becomes a fixed byte pattern, so the directory and images
    // are nonsense while the header is left as it was.
    QByteArray garbage = builtIn(QStringLiteral("hand-left.ico"));
    for (qsizetype i = 6; i < garbage.size(); ++i)
        garbage[i] = char((i * 131) % 251);

    QByteArray compressed = tk1;
    // Compression 1 is BMP's 8-bit run-length encoding.
    putU32(compressed, 30, 1);
    QByteArray longer = tk1;
    // States 4 bytes more than the file holds; the message reports 104302 held against 104306
    // needed.
    putU32(longer, 2, quint32(tk1.size() + 4));
    // 408 bytes is one padded row of a 405-pixel page at 8 bits, (405 * 8 + 31) / 32 * 4; the size
    // field is set to match, so only the missing row is wrong.
    QByteArray rowShort = tk1.chopped(408);
    putU32(rowShort, 2, quint32(rowShort.size()));
    QByteArray lateRows = tk1;
    // The pixel offset moves to 1000 bytes before the end, too little room for the rows.
    putU32(lateRows, 10, quint32(tk1.size() - 1000));

    // Each row names the file to replace, its bytes, whether the file exists at all and the start
    // of the expected message; Tk1's bytes are handed in under other pages' names too.
    QTest::addRow("truncated page") << "Tk1.bmp" << tk1.left(500) << true << "Tk1.bmp: nedá sa dekódovať";
    QTest::addRow("page one row short") << "Tk3.bmp" << rowShort << true << "Tk3.bmp: nedá sa dekódovať";
    QTest::addRow("page stating a longer file")
        << "Hd.bmp" << longer << true << "Hd.bmp: nedá sa dekódovať (súbor má 104302 bajtov, obrázok potrebuje 104306)";
    QTest::addRow("page whose rows start too late") << "Apl.bmp" << lateRows << true << "Apl.bmp: nedá sa dekódovať";
    QTest::addRow("run-length compressed page")
        << "Az2.bmp" << compressed << true << "Az2.bmp: nedá sa dekódovať (nie je to nekomprimovaný obrázok BMP)";
    QTest::addRow("page header only") << "Tk2.bmp" << tk1.left(54) << true << "Tk2.bmp: nedá sa dekódovať";
    QTest::addRow("wrong magic") << "banner.bmp" << wrongMagic << true << "banner.bmp: nie je súbor BMP";
    QTest::addRow("wrong dimensions") << "Vlas.bmp" << narrow << true
                                      << "Vlas.bmp: nesprávny rozmer: 404 × 253 namiesto 405 × 253";
    QTest::addRow("page with the banner's depth") << "Az1.bmp" << builtIn(QStringLiteral("banner.bmp")) << true
                                                  << "Az1.bmp: nesprávna farebná hĺbka: 24 bitov na pixel namiesto 8";
    QTest::addRow("banner with a page's depth")
        << "banner.bmp" << tk1 << true << "banner.bmp: nesprávna farebná hĺbka: 8 bitov na pixel namiesto 24";
    // A valid one-image file that keeps only the 16 × 16 image.
    QTest::addRow("icon without its 32x32 image") << "tap.ico" << withoutLargeImage(builtIn(QStringLiteral("tap.ico")))
                                                  << true << "tap.ico: neobsahuje obrázok 32 × 32";
    // Only the file's name is required, whatever reason follows it.
    QTest::addRow("icon of random bytes") << "hand-left.ico" << garbage << true << "hand-left.ico:";
    // The hands are read only when a page with arrows is shown, and Qt's
    // reader must not find anything wrong then: what it reads of every icon
    // is checked at the start.
    const QByteArray handRight = builtIn(QStringLiteral("hand-right.ico"));
    // The file ends 300 bytes into the 32 × 32 image.
    QTest::addRow("hand cut short") << "hand-right.ico" << handRight.left(largeImageAt(handRight) + 300) << true
                                    << "hand-right.ico: nedá sa dekódovať (obrázok 32 × 32 presahuje súbor)";
    // The bit count, 14 bytes into the image's header, set to 2.
    QTest::addRow("hand of a depth Qt does not read")
        << "hand-left.ico" << withLargeImageHeader(builtIn(QStringLiteral("hand-left.ico")), 14, 2, 2) << true
        << "hand-left.ico: nedá sa dekódovať (nepodporovaná farebná hĺbka obrázka 32 × 32: 2)";
    // The compression, 16 bytes in, set to 2, one of BMP's run-length codes.
    QTest::addRow("icon image run-length compressed")
        << "eye.ico" << withLargeImageHeader(builtIn(QStringLiteral("eye.ico")), 16, 4, 2) << true
        << "eye.ico: nedá sa dekódovať (obrázok 32 × 32 nie je nekomprimovaný obrázok BMP)";
    // The width, 4 bytes in, set to 33 while the directory says 32.
    QTest::addRow("cursor image header of another size")
        << "cursor-red.cur" << withLargeImageHeader(builtIn(QStringLiteral("cursor-red.cur")), 4, 4, 33) << true
        << "cursor-red.cur: nedá sa dekódovať (hlavička obrázka 32 × 32 udáva iný rozmer)";
    // Colours used, 32 bytes in, set to 200: a palette of 800 bytes cannot fit in the image's 744,
    // and the message is matched only up to the needed count.
    QTest::addRow("hand with a palette longer than its image")
        << "hand-right.ico" << withLargeImageHeader(handRight, 32, 4, 200) << true
        << "hand-right.ico: nedá sa dekódovať (obrázok 32 × 32 má 744 bajtov, potrebuje";
    // A file present but empty and one absent are told apart: the source gives an empty array for
    // the first and no value for the second.
    QTest::addRow("empty icon") << "eye.ico" << QByteArray() << true << "eye.ico: je prázdny";
    QTest::addRow("missing icon") << "book.ico" << QByteArray() << false << "book.ico: chýba";
    QTest::addRow("missing page") << "ab.bmp" << QByteArray() << false << "ab.bmp: chýba";
    // ICO and CUR differ in the type field of their header, so each read under the other's name is
    // refused.
    QTest::addRow("icon given as cursor")
        << "cursor-red.cur" << builtIn(QStringLiteral("eye.ico")) << true << "cursor-red.cur: nie je súbor CUR";
    QTest::addRow("cursor given as icon")
        << "barrel.ico" << builtIn(QStringLiteral("cursor-black.cur")) << true << "barrel.ico: nie je súbor ICO";
}

void TestImageLibrary::badBytesAreReportedByName()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, present);
    QFETCH(QString, error);

    // Serves the given bytes, or no file, for the name under test, and the built-in file for every
    // other name.
    const ImageLibrary::ByteSource source = [&](const QString& name) -> std::optional<QByteArray> {
        if (name == fileName) {
            if (!present)
                return std::nullopt;
            return bytes;
        }
        return builtIn(name);
    };
    QString reported;
    const auto library = ImageLibrary::loadFrom(source, &reported);
    QVERIFY(!library);
    // The message need only start with the expected text, so detail after it still matches.
    QVERIFY2(reported.startsWith(error), qPrintable(reported));
}

// Icon and cursor headers changed in every field Qt's reader looks at: the
// start-up check may refuse one, but what it accepts, Qt's reader must read
// to a 32 × 32 image, since the hands are read only after the first frame.
void TestImageLibrary::craftedIconHeaders_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("bytes");

    // One field to overwrite: where it is, whether in the directory entry or the image's BMP
    // header, and its width in bytes.
    struct Field {
        const char* name;
        bool inDirectory; // else in the image's BMP header
        qsizetype at;
        int size;
    };
    constexpr Field fields[] = {
        { "directory width", true, 0, 1 },
        { "directory height", true, 1, 1 },
        { "directory colour count", true, 2, 1 },
        { "directory planes", true, 4, 2 },
        { "directory bit count", true, 6, 2 },
        { "directory length", true, 8, 4 },
        { "directory offset", true, 12, 4 },
        { "header size", false, 0, 4 },
        { "header width", false, 4, 4 },
        { "header height", false, 8, 4 },
        { "header planes", false, 12, 2 },
        { "header bit count", false, 14, 2 },
        { "header compression", false, 16, 4 },
        { "header colours used", false, 32, 4 },
        { "header important colours", false, 36, 4 },
    };
    // Values at and around the fields' limits and the sizes the format uses; one- and two-byte
    // fields skip the values they cannot hold.
    constexpr quint32 values[]
        = { 0, 1, 2, 4, 8, 15, 16, 17, 24, 32, 33, 64, 255, 256, 257, 744, 0x7fffffff, 0xffffffff };
    // Each file gets 247 rows: 3 one-byte fields with 13 values, 4 two-byte fields with 16 and 8
    // four-byte fields with 18.
    for (const char* file : { "hand-right.ico", "cursor-red.cur" }) {
        const QByteArray original = builtIn(QLatin1String(file));
        const qsizetype image = largeImageAt(original);
        qsizetype entry = -1;
        // The directory entry whose width byte is 32, at 6 plus 16 bytes per entry before it.
        for (int i = 0; i < uchar(original[4]); ++i) {
            if (uchar(original[6 + 16 * i]) == 32)
                entry = 6 + 16 * i;
        }
        QVERIFY(image > 0 && entry > 0);
        for (const Field& field : fields) {
            for (const quint32 value : values) {
                QByteArray bytes = original;
                // Directory offsets count from the entry, header offsets from the start of the
                // image's data.
                const qsizetype at = (field.inDirectory ? entry : image) + field.at;
                if (field.size == 1) {
                    if (value > 255)
                        continue;
                    bytes[at] = char(value);
                } else if (field.size == 2) {
                    if (value > 0xffff)
                        continue;
                    putU16(bytes, at, quint16(value));
                } else {
                    putU32(bytes, at, value);
                }
                QTest::addRow("%s, %s = %u", file, field.name, value) << QString::fromLatin1(file) << bytes;
            }
        }
    }
}

void TestImageLibrary::craftedIconHeaders()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, bytes);
    const ImageLibrary::ByteSource source
        = [&](const QString& name) -> std::optional<QByteArray> { return name == fileName ? bytes : builtIn(name); };
    QString reported;
    const auto library = ImageLibrary::loadFrom(source, &reported);
    if (!library)
        return; // refused at the start, with a message: nothing for Qt to read
    // Qt's reader, on the image of 32 × 32 the directory names.
    QBuffer buffer(&bytes);
    // Qt's reader reads the very bytes the library accepted.
    QImageReader reader(&buffer, fileName.endsWith(u".cur") ? "cur" : "ico");
    bool found = false;
    for (int i = 0; i < reader.imageCount() && !found; ++i) {
        QVERIFY(reader.jumpToImage(i));
        const QImage image = reader.read();
        found = image.size() == QSize(32, 32);
        // Fails only when the last image reads null and no 32 × 32 image came before it; an
        // earlier image Qt cannot read passes while images remain.
        QVERIFY2(!image.isNull() || i != reader.imageCount() - 1 || found,
            qPrintable(QStringLiteral("accepted, but Qt's reader says: %1").arg(reader.errorString())));
    }
    QVERIFY2(found, "accepted, but Qt's reader finds no 32 x 32 image");
}

// Runs the slots under a core application; no window is created.
QTEST_GUILESS_MAIN(TestImageLibrary)
#include "tst_imagelibrary.moc"
