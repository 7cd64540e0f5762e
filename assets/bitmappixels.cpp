// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bitmappixels.h"

#include <QList>

#include <array>
#include <cstring>

namespace quelvara {

namespace {

// Reads a little-endian 32-bit value; the caller's header check keeps every offset read here
// within bytes.
quint32 u32At(const uchar* data, qsizetype at)
{
    return quint32(data[at]) | quint32(data[at + 1]) << 8 | quint32(data[at + 2]) << 16 | quint32(data[at + 3]) << 24;
}

} // namespace

QImage bitmapPixels(const QByteArray& bytes, QImage::Format format)
{
    Q_ASSERT(format == QImage::Format_Indexed8 || format == QImage::Format_RGB32);
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    const int width = int(qint32(u32At(data, 18)));
    const qint32 statedHeight = qint32(u32At(data, 22));
    // A negative height at offset 22 marks rows stored top-down; a positive one, bottom-up.
    const bool topDown = statedHeight < 0;
    const int height = topDown ? -statedHeight : statedHeight;
    const int depth = data[28];
    Q_ASSERT(depth == 8 || (depth == 24 && format == QImage::Format_RGB32));
    // Each stored row is padded to whole 4-byte words: width 10 at depth 24 gives (240 + 31) / 32
    // × 4 = 32 bytes.
    const qsizetype rowBytes = (qsizetype(width) * depth + 31) / 32 * 4;
    const uchar* firstRow = data + u32At(data, 10);
    // In a bottom-up file the picture's top row is stored last, so row y is read from height - 1 -
    // y.
    auto row = [&](int y) { return firstRow + rowBytes * (topDown ? y : height - 1 - y); };

    std::array<QRgb, 256> palette;
    // Entries past the stated colours stay black, so any index maps to a colour.
    palette.fill(qRgb(0, 0, 0));
    int colours = 0;
    if (depth == 8) {
        // A stated count of 0 stands for all 256 colours.
        colours = u32At(data, 46) == 0 ? 256 : int(u32At(data, 46));
        // The palette follows the info header, whose size is at offset 14; each entry is stored
        // blue, green, red, then an unused byte.
        const uchar* entry = data + 14 + u32At(data, 14);
        for (int i = 0; i < colours; ++i, entry += 4)
            palette[std::size_t(i)] = qRgb(entry[2], entry[1], entry[0]);
    }

    QImage image(width, height, format);
    if (format == QImage::Format_Indexed8) {
        image.setColorTable(QList<QRgb>(palette.begin(), palette.begin() + colours));
        for (int y = 0; y < height; ++y)
            std::memcpy(image.scanLine(y), row(y), std::size_t(width));
        return image;
    }
    for (int y = 0; y < height; ++y) {
        const uchar* from = row(y);
        auto* to = reinterpret_cast<QRgb*>(image.scanLine(y));
        if (depth == 8) {
            for (int x = 0; x < width; ++x)
                to[x] = palette[from[x]];
        } else {
            for (int x = 0; x < width; ++x, from += 3)
                to[x] = qRgb(from[2], from[1], from[0]);
        }
    }
    return image;
}

} // namespace quelvara
