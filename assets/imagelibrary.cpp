// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "imagelibrary.h"

#include "bitmappixels.h"
#include "pagegeometry.h"
#include "qtstring.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QResource>

#include <cstdlib>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace quelvara {

namespace {

class LoadFailure {
public:
    QString text;
};

QString scaleSuffix(int scale) { return scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale); }

[[noreturn]] void fail(const QString& fileName, const QString& what)
{
    throw LoadFailure { QStringLiteral("%1: %2").arg(fileName, what) };
}

quint16 u16At(const QByteArray& bytes, qsizetype at) { return quint16(uchar(bytes[at]) | uchar(bytes[at + 1]) << 8); }

quint32 u32At(const QByteArray& bytes, qsizetype at)
{
    return quint32(u16At(bytes, at)) | quint32(u16At(bytes, at + 2)) << 16;
}

QByteArray bytesOf(const ImageLibrary::ByteSource& source, const QString& fileName)
{
    const std::optional<QByteArray> bytes = source(fileName);
    if (!bytes)
        fail(fileName, QStringLiteral("chýba"));
    if (bytes->isEmpty())
        fail(fileName, QStringLiteral("je prázdny"));
    return *bytes;
}

// Everything the header of an uncompressed BMP says, checked against what the
// picture must be and against the file itself, so that decoding it later
// cannot fail: the format, the depth, the size, and a length that holds the
// palette and every row.
void checkBitmapHeader(const QString& fileName, const QByteArray& bytes, int bitsPerPixel, int width, int height)
{
    if (bytes.size() < 54 || !bytes.startsWith("BM"))
        fail(fileName, QStringLiteral("nie je súbor BMP"));
    const int depth = u16At(bytes, 28);
    if (depth != bitsPerPixel)
        fail(fileName,
            QStringLiteral("nesprávna farebná hĺbka: %1 bitov na pixel namiesto %2").arg(depth).arg(bitsPerPixel));
    const auto statedWidth = qint32(u32At(bytes, 18));
    const auto statedHeight = qint32(u32At(bytes, 22));
    if (statedWidth != width || std::abs(qint64(statedHeight)) != height)
        fail(fileName,
            QStringLiteral("nesprávny rozmer: %1 × %2 namiesto %3 × %4")
                .arg(statedWidth)
                .arg(std::abs(qint64(statedHeight)))
                .arg(width)
                .arg(height));
    const quint32 infoSize = u32At(bytes, 14);
    if (infoSize < 40 || u16At(bytes, 26) != 1 || u32At(bytes, 30) != 0)
        fail(fileName, QStringLiteral("nedá sa dekódovať (nie je to nekomprimovaný obrázok BMP)"));
    const quint32 colours = depth > 8 ? 0 : (u32At(bytes, 46) == 0 ? 1u << depth : u32At(bytes, 46));
    const qint64 rowBytes = (qint64(width) * depth + 31) / 32 * 4;
    const qint64 pixels = qint64(u32At(bytes, 10));
    const qint64 needed = pixels + rowBytes * height;
    if (colours > (1u << depth) || pixels < 14 + qint64(infoSize) + 4 * qint64(colours) || needed > bytes.size()
        || u32At(bytes, 2) != quint32(bytes.size()))
        fail(fileName,
            QStringLiteral("nedá sa dekódovať (súbor má %1 bajtov, obrázok potrebuje %2)")
                .arg(bytes.size())
                .arg(qMax(needed, qint64(u32At(bytes, 2)))));
}

// The directory of an ICO (type 1) or CUR (type 2) file.
void checkIconHeader(const QString& fileName, const QByteArray& bytes, int type)
{
    if (bytes.size() < 22 || u16At(bytes, 0) != 0 || u16At(bytes, 2) != type)
        fail(fileName, type == 1 ? QStringLiteral("nie je súbor ICO") : QStringLiteral("nie je súbor CUR"));
}

void checkSize(const QString& fileName, const QImage& image, int width, int height)
{
    if (image.width() != width || image.height() != height)
        fail(fileName,
            QStringLiteral("nesprávny rozmer: %1 × %2 namiesto %3 × %4")
                .arg(image.width())
                .arg(image.height())
                .arg(width)
                .arg(height));
}

// The pixels of a BMP whose header has been checked, at its stated size.
QImage readBitmap(
    const QString& fileName, const QByteArray& bytes, int width, int height, int scale, QImage::Format format)
{
    QImage image = bitmapPixels(bytes, format);
    checkSize(fileName, image, width * scale, height * scale);
    image.setDevicePixelRatio(scale);
    return image;
}

// Where the image of size × size lies in an icon or cursor file, checked so
// that Qt's reader cannot fail on it: the directory, the image's BMP header
// (uncompressed, the stated size, a depth Qt reads) and a length that holds
// its palette, its rows and, below 24 bits, its mask. Returns the image's
// number in the file; the others are never drawn.
int checkIconImage(const QString& fileName, const QByteArray& bytes, int size)
{
    const int count = u16At(bytes, 4);
    const qint64 directoryEnd = 6 + 16 * qint64(count);
    if (bytes.size() < directoryEnd)
        fail(fileName, QStringLiteral("nedá sa dekódovať (zoznam obrázkov je dlhší ako súbor)"));
    int index = -1;
    for (int i = 0; i < count && index < 0; ++i) {
        // A width or height of 0 stands for 256.
        const int width = uchar(bytes[6 + 16 * i]) == 0 ? 256 : uchar(bytes[6 + 16 * i]);
        const int height = uchar(bytes[7 + 16 * i]) == 0 ? 256 : uchar(bytes[7 + 16 * i]);
        if (width == size && height == size)
            index = i;
    }
    if (index < 0)
        fail(fileName, QStringLiteral("neobsahuje obrázok %1 × %1").arg(size));

    const QString image = QStringLiteral("obrázok %1 × %1").arg(size);
    const qint64 length = u32At(bytes, 6 + 16 * index + 8);
    const qint64 offset = u32At(bytes, 6 + 16 * index + 12);
    if (offset < directoryEnd || length < 40 || offset + length > bytes.size())
        fail(fileName, QStringLiteral("nedá sa dekódovať (%1 presahuje súbor)").arg(image));
    if (u32At(bytes, offset) != 40 || u16At(bytes, offset + 12) != 1 || u32At(bytes, offset + 16) != 0)
        fail(fileName, QStringLiteral("nedá sa dekódovať (%1 nie je nekomprimovaný obrázok BMP)").arg(image));
    if (qint32(u32At(bytes, offset + 4)) != size || qint32(u32At(bytes, offset + 8)) != 2 * size)
        fail(fileName, QStringLiteral("nedá sa dekódovať (hlavička obrázka %1 × %1 udáva iný rozmer)").arg(size));
    const int depth = u16At(bytes, offset + 14);
    if (depth != 1 && depth != 4 && depth != 8 && depth != 24 && depth != 32)
        fail(fileName,
            QStringLiteral("nedá sa dekódovať (nepodporovaná farebná hĺbka obrázka %1 × %1: %2)").arg(size).arg(depth));
    const qint64 stated = u32At(bytes, offset + 32);
    const qint64 colours = depth > 8 ? 0 : (stated == 0 ? qint64(1) << depth : stated);
    const qint64 rows = (qint64(size) * depth + 31) / 32 * 4 * size;
    const qint64 mask = depth > 8 ? 0 : (qint64(size) + 31) / 32 * 4 * size;
    const qint64 needed = 40 + 4 * colours + rows + mask;
    // A palette longer than the depth can index: Qt's reader refuses a
    // 1-bit image that states 16 colours.
    if (colours > (depth > 8 ? 0 : qint64(1) << depth) || needed > length)
        fail(fileName,
            QStringLiteral("nedá sa dekódovať (%1 má %2 bajtov, potrebuje %3)").arg(image).arg(length).arg(needed));
    return index;
}

// The image at index in an icon or cursor file, which checkIconImage() found
// to be size × size, read with Qt's reader.
QImage decodeIconImage(const QString& fileName, const QByteArray& bytes, const char* format, int index, int size)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    if (!reader.canRead() && reader.error() == QImageReader::UnsupportedFormatError) {
        // Asking for every format loads every image plugin, so it is only
        // done to tell a missing plugin from a bad file.
        if (!QImageReader::supportedImageFormats().contains(format))
            fail(fileName,
                QStringLiteral("chýba zásuvný modul Qt na čítanie formátu %1")
                    .arg(QString::fromLatin1(format).toUpper()));
    }
    if (!reader.jumpToImage(index))
        fail(fileName, QStringLiteral("obrázok č. %1 sa nedá načítať").arg(index + 1));
    const QImage image = reader.read();
    if (image.isNull())
        fail(fileName, QStringLiteral("nedá sa dekódovať (%1)").arg(reader.errorString()));
    checkSize(fileName, image, size, size);
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The pictures are built in uncompressed and read where the program file is
// mapped. Reading a few bytes there maps in whole page-cache folios around
// them (hundreds of kilobytes on current kernels), which reach into the
// pictures beside them: checking every page's header and reading the banner,
// captions and icons left about 3 MiB resident. So the whole stretch of
// pictures read so far (they are one resource, so it holds nothing else) is
// handed back once at the end of loading and after each picture decoded
// later; a page read again is mapped in again from the file. That takes the
// peak memory at the first frame down by about 2.7 MiB (bench/run.py).
// Bytes that were copied (a compressed resource, a test's source) belong to
// an allocation and are left alone: handing them back would wipe them.
void handBackMapped(const char* first, const char* end)
{
#ifdef Q_OS_LINUX
    static const auto pageSize = quintptr(sysconf(_SC_PAGESIZE));
    const quintptr from = (quintptr(first) + pageSize - 1) & ~(pageSize - 1);
    const quintptr to = quintptr(end) & ~(pageSize - 1);
    if (to > from)
        madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
#else
    Q_UNUSED(first);
    Q_UNUSED(end);
#endif
}

} // namespace

QString ImageLibrary::fileNameOf(PageId page, int scale)
{
    return toQString(nameOf(page)) + scaleSuffix(scale) + QStringLiteral(".bmp");
}

QString ImageLibrary::fileNameOf(ImageRole role, int scale)
{
    const std::string_view name = imageRoleRow(role).fileName;
    QString fileName = toQString(name);
    const ImageKind kind = imageRoleRow(role).kind;
    if (kind == ImageKind::TrueColourBitmap || kind == ImageKind::CaptionMasks)
        fileName.insert(fileName.lastIndexOf(u'.'), scaleSuffix(scale));
    return fileName;
}

const QImage& ImageLibrary::page(PageId page) const
{
    QImage& image = m_pages[indexOf(page)];
    if (image.isNull()) {
        const QString fileName = fileNameOf(page, m_scale);
        try {
            // Kept in the format the screen draws from, so showing a page
            // is a plain copy of its pixels and never a conversion.
            image = readBitmap(
                fileName, m_pageBytes[indexOf(page)], PageWidth, PageHeight, m_scale, QImage::Format_RGB32);
        } catch (const LoadFailure& failure) {
            // The header was found sound when the library was made.
            qFatal("Obrázok %s", qUtf8Printable(failure.text));
        }
        noteRead(m_pageBytes[indexOf(page)]);
        handBack();
        m_pageBytes[indexOf(page)] = QByteArray();
        ++m_pageDecodings;
    }
    return image;
}

bool ImageLibrary::isDecoded(PageId page) const { return !m_pages[indexOf(page)].isNull(); }

const QImage& ImageLibrary::image(ImageRole role) const
{
    QImage& image = m_images[std::size_t(role)];
    if (image.isNull() && readWhenAsked(role)) {
        const QByteArray& bytes = m_iconBytes[std::size_t(role)];
        const QString fileName = fileNameOf(role);
        const ImageRoleRow& row = imageRoleRow(role);
        const char* format = row.kind == ImageKind::Cursor ? "cur" : "ico";
        try {
            image = decodeIconImage(fileName, bytes, format, m_iconIndex[std::size_t(role)], row.width);
            // The window icon comes in two sizes, read together.
            if (role == ImageRole::Book)
                m_smallBook = decodeIconImage(fileName, bytes, format, m_smallBookIndex, 16);
        } catch (const LoadFailure& failure) {
            // The file was checked when the library was made, so that Qt's
            // reader would find everything it reads.
            qFatal("Obrázok %s", qUtf8Printable(failure.text));
        }
        noteRead(bytes);
        handBack();
        m_iconBytes[std::size_t(role)] = QByteArray();
    }
    return image;
}

bool ImageLibrary::isDecoded(ImageRole role) const { return !m_images[std::size_t(role)].isNull(); }

// What the window's first frame may do without: the hands, hidden at the
// start, the window icon and the cursors. The window asks for each when it
// needs it, the icon and most of the cursors after that frame.
bool ImageLibrary::readWhenAsked(ImageRole role)
{
    switch (role) {
    case ImageRole::HandRight:
    case ImageRole::HandLeft:
    case ImageRole::Book:
    case ImageRole::RedCursor:
    case ImageRole::BlackCursor:
        return true;
    default:
        return false;
    }
}

const QImage& ImageLibrary::smallBook() const
{
    image(ImageRole::Book);
    return m_smallBook;
}

bool ImageLibrary::decodeNextPage() const
{
    for (PageId page : AllPages) {
        if (!isDecoded(page)) {
            this->page(page);
            break;
        }
    }
    for (PageId page : AllPages) {
        if (!isDecoded(page))
            return true;
    }
    return false;
}

QPoint ImageLibrary::hotspot(ImageRole cursor) const
{
    return cursor == ImageRole::BlackCursor ? m_blackHotspot : m_redHotspot;
}

std::unique_ptr<ImageLibrary> ImageLibrary::load(QString* error)
{
    // Screens of twice the density or more get the pictures drawn for them;
    // every other screen the real-size ones alone.
    const auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    const qreal density = application ? application->devicePixelRatio() : 1.0;
    const int scale = density >= 2.0 ? 2 : 1;
    // The captions are text: on a screen of any density above the real one
    // they are drawn from the dense masks.
    const int captionScale = density > 1.0 ? 2 : 1;
    return loadPictures(
        [](const QString& fileName) -> std::optional<QByteArray> {
            // The pictures are built in uncompressed, and read where they are.
            const QResource resource(QStringLiteral(":/images/") + fileName);
            if (!resource.isValid())
                return std::nullopt;
            if (resource.compressionAlgorithm() != QResource::NoCompression)
                return resource.uncompressedData();
            return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), resource.size());
        },
        error, scale, captionScale, true);
}

std::unique_ptr<ImageLibrary> ImageLibrary::loadFrom(const ByteSource& source, QString* error, int scale)
{
    return loadPictures(source, error, scale, scale, false);
}

void ImageLibrary::noteRead(const QByteArray& bytes) const
{
    // An array made on bytes in place reports no capacity.
    if (!m_picturesAreMapped || bytes.capacity() != 0)
        return;
    if (!m_mappedFirst || bytes.constData() < m_mappedFirst)
        m_mappedFirst = bytes.constData();
    if (!m_mappedEnd || bytes.constData() + bytes.size() > m_mappedEnd)
        m_mappedEnd = bytes.constData() + bytes.size();
}

void ImageLibrary::handBack() const
{
    if (m_mappedFirst)
        handBackMapped(m_mappedFirst, m_mappedEnd);
}

std::unique_ptr<ImageLibrary> ImageLibrary::loadPictures(
    const ByteSource& source, QString* error, int scale, int captionScale, bool mapped)
{
    std::unique_ptr<ImageLibrary> library(new ImageLibrary);
    library->m_picturesAreMapped = mapped;
    library->m_scale = scale;
    library->m_captionScale = captionScale;
    try {
        // A page's pixels are decoded when it is first shown or when the
        // window has time for it; only its header is checked now.
        for (PageId page : AllPages) {
            const QString fileName = fileNameOf(page, scale);
            QByteArray bytes = bytesOf(source, fileName);
            checkBitmapHeader(fileName, bytes, 8, PageWidth * scale, PageHeight * scale);
            library->noteRead(bytes);
            library->m_pageBytes[indexOf(page)] = std::move(bytes);
        }

        for (const ImageRoleRow& row : ImageRoleTable) {
            const QString fileName
                = fileNameOf(row.role, row.kind == ImageKind::CaptionMasks ? library->m_captionScale : scale);
            const QByteArray bytes = bytesOf(source, fileName);
            QImage& image = library->m_images[std::size_t(row.role)];
            switch (row.kind) {
            case ImageKind::TrueColourBitmap:
                checkBitmapHeader(fileName, bytes, 24, row.width * scale, row.height * scale);
                image = readBitmap(fileName, bytes, row.width, row.height, scale, QImage::Format_RGB32);
                break;
            case ImageKind::CaptionMasks:
                // The coverage is the palette index: the bytes stay as they
                // are in the file.
                checkBitmapHeader(
                    fileName, bytes, 8, row.width * library->m_captionScale, row.height * library->m_captionScale);
                image = readBitmap(
                    fileName, bytes, row.width, row.height, library->m_captionScale, QImage::Format_Indexed8);
                break;
            case ImageKind::Icon: {
                checkIconHeader(fileName, bytes, 1);
                const int index = checkIconImage(fileName, bytes, row.width);
                if (row.role == ImageRole::Book)
                    library->m_smallBookIndex = checkIconImage(fileName, bytes, 16);
                if (readWhenAsked(row.role)) {
                    library->m_iconBytes[std::size_t(row.role)] = bytes;
                    library->m_iconIndex[std::size_t(row.role)] = index;
                    break;
                }
                image = decodeIconImage(fileName, bytes, "ico", index, row.width);
                break;
            }
            case ImageKind::Cursor: {
                checkIconHeader(fileName, bytes, 2);
                const int index = checkIconImage(fileName, bytes, row.width);
                // A cursor's directory entry keeps the hotspot where an icon
                // keeps planes and bit count.
                const QPoint hotspot(u16At(bytes, 6 + 16 * index + 4), u16At(bytes, 6 + 16 * index + 6));
                if (!QRect(0, 0, row.width, row.height).contains(hotspot))
                    fail(fileName, QStringLiteral("aktívny bod leží mimo kurzora"));
                if (readWhenAsked(row.role)) {
                    library->m_iconBytes[std::size_t(row.role)] = bytes;
                    library->m_iconIndex[std::size_t(row.role)] = index;
                } else {
                    image = decodeIconImage(fileName, bytes, "cur", index, row.width);
                }
                (row.role == ImageRole::BlackCursor ? library->m_blackHotspot : library->m_redHotspot) = hotspot;
                break;
            }
            }
            library->noteRead(bytes);
        }
    } catch (const LoadFailure& failure) {
        *error = failure.text;
        return nullptr;
    }
    library->handBack();
    return library;
}

} // namespace quelvara
