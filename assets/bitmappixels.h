// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The pixels of an uncompressed 8- or 24-bit BMP, read straight from its
// bytes. Qt's image reader would do the same, but only after asking every
// image plugin whether it claims the format, which costs more at start-up
// than the banner and the caption masks cost to read.
#pragma once

#include <QByteArray>
#include <QImage>

namespace quelvara {

// bytes must have passed ImageLibrary's header check: a BMP of depth 8 or 24,
// uncompressed, whose palette and rows are all within bytes. Rows may be
// stored bottom-up (a positive height) or top-down (a negative one).
// QImage::Format_Indexed8 keeps an 8-bit picture's palette indices, with its
// palette as colour table; QImage::Format_RGB32 gives either depth as opaque
// colours. An index past the palette is black, as in Qt's reader.
QImage bitmapPixels(const QByteArray& bytes, QImage::Format format);

} // namespace quelvara
