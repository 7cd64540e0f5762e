// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// ImageLibrary decodes every picture the program carries, once, and keeps
// them for the whole run.
//
// The pictures are complete BMP, ICO and CUR files built into the program.
// Loading checks each one's header (format, depth, size and length; for an
// icon or cursor, the directory and the drawn image's header too), reads the
// banner's and the caption masks' pixels straight from their bytes, and each
// icon's and cursor's image of the size drawn with Qt's readers; the first
// failure is reported with the file's name and what is wrong, in Slovak like
// the rest of the program, and then no library is made. A page is decoded
// when it is first asked for, or earlier through decodeNextPage(), and never
// again; the hands, the window icon and the cursors when first asked for. A
// library that exists holds every picture at its stated size, so a look-up
// never fails.
#pragma once

#include "identifiers.h"
#include "imageroles.h"

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace quelvara {

class ImageLibrary final {
public:
    // Gives the bytes of a picture by file name ("Tk1.bmp", "book.ico"), or
    // nothing if there is no such file.
    using ByteSource = std::function<std::optional<QByteArray>(const QString& fileName)>;

    // Decodes the pictures built into the program, at the resolution the
    // application's screens ask for.
    static std::unique_ptr<ImageLibrary> load(QString* error);
    // scale 2 takes the pages and the banner drawn at twice the resolution
    // ("Tk1@2x.bmp") instead of the real-size ones; icons and cursors are
    // pixel art and stay as they are.
    // The caption masks are taken at the same scale.
    static std::unique_ptr<ImageLibrary> loadFrom(const ByteSource& source, QString* error, int scale = 1);

    static QString fileNameOf(PageId page, int scale = 1);
    static QString fileNameOf(ImageRole role, int scale = 1);

    // 405 × 253 device-independent pixels in 32-bit RGB, ready to draw; at
    // scale 2 the image has twice the pixels and a device pixel ratio of 2.
    // Decodes the page if it is not yet decoded; the reference stays valid
    // for the library's life.
    const QImage& page(PageId page) const;
    bool isDecoded(PageId page) const;
    // Decodes the first page not yet decoded, if any; tells whether pages
    // are left to decode.
    bool decodeNextPage() const;
    // How many times a page was decoded: never more than once each.
    int pageDecodings() const { return m_pageDecodings; }
    // The banner at 405 × 37, scaled like the pages; an icon or cursor at
    // 32 × 32 with its mask as alpha; the caption masks (see imageroles.h) as
    // 8-bit coverage at the caption scale, with its device pixel ratio.
    // What the window's first frame may do without (the hands, hidden until
    // a page with arrows is shown, the window icon and the cursors) is read
    // when first asked for, its file checked with the rest; the reference
    // stays valid for the library's life.
    const QImage& image(ImageRole role) const;
    bool isDecoded(ImageRole role) const;
    int scale() const { return m_scale; }
    // The book's 16 × 16 image, for small window icons.
    const QImage& smallBook() const;
    // Where a cursor's pointer is, from the cursor file.
    QPoint hotspot(ImageRole cursor) const;

private:
    ImageLibrary() = default;
    // mapped: the bytes the source gives lie in the program file's mapping.
    static std::unique_ptr<ImageLibrary> loadPictures(
        const ByteSource& source, QString* error, int scale, int captionScale, bool mapped);
    // The mapped pictures' memory handed back (see imagelibrary.cpp).
    void noteRead(const QByteArray& bytes) const;
    void handBack() const;

    // The pages are decoded on demand, through the const look-up.
    mutable std::array<QImage, PageCount> m_pages;
    mutable std::array<QByteArray, PageCount> m_pageBytes;
    mutable int m_pageDecodings { 0 };
    static bool readWhenAsked(ImageRole role);

    mutable std::array<QImage, ImageRoleTable.size()> m_images;
    // The bytes of an icon read when asked for, and its image's number.
    mutable std::array<QByteArray, ImageRoleTable.size()> m_iconBytes;
    std::array<int, ImageRoleTable.size()> m_iconIndex {};
    mutable QImage m_smallBook;
    int m_smallBookIndex { 0 };
    int m_scale { 1 };
    int m_captionScale { 1 };
    bool m_picturesAreMapped { false };
    mutable const char* m_mappedFirst { nullptr };
    mutable const char* m_mappedEnd { nullptr };
    QPoint m_redHotspot;
    QPoint m_blackHotspot;
};

} // namespace quelvara
