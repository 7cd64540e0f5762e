// Writers for the two Windows bitmap layouts the program carries: 8 bits per
// pixel with a full 256-entry palette, and 24 bits per pixel. Both are
// uncompressed, with rows padded to four bytes and the classic 40-byte info
// header; rows are stored bottom-up, as the pages and the banner must be, or
// top-down where asked. Qt's own writer picks other layouts, so the headers
// are written here field by field.
#pragma once

#include <QByteArray>
#include <QImage>

namespace quelvara::tools {

enum class RowOrder { BottomUp, TopDown };

// image must be Format_Indexed8 with at most 256 colours; the palette is
// padded with black to 256 entries. Top-down rows (a negative height) can be
// used where they lie, as one image with a positive row length.
QByteArray indexedBmp(const QImage& image, int pixelsPerMetre, RowOrder order = RowOrder::BottomUp);

// Any image; alpha is ignored.
QByteArray trueColourBmp(const QImage& image, int pixelsPerMetre);

} // namespace quelvara::tools
