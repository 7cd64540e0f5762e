// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "controlbutton.h"
#include "identifiers.h"

#include <QColor>
#include <QImage>

#include <array>

namespace quelvara {

// One entry of the menu column: an opaque label of fixed size. Its caption,
// the button's text, is what screen readers read; on the screen the caption
// is a picture drawn at build time, from the label's top-left corner and
// clipped by the label.
class MenuEntry final : public ControlButton {
    Q_OBJECT

public:
    MenuEntry(const QString& caption, const QColor& background, QWidget* parent);

    // Shows the caption in a look: its point size and text colour, and the
    // whole label drawn in them, opaque, with the device pixel ratio of the
    // scale it was drawn at.
    void setLook(int pointSize, const QColor& textColour, const QImage& caption);

    int pointSize() const { return m_pointSize; }
    QColor textColour() const { return m_textColour; }
    QColor backgroundColour() const { return m_background; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_background;
    QColor m_textColour;
    int m_pointSize { 0 };
    QImage m_caption;
};

// Captions in one colour over one background, blended as the painter blends
// text, so each pixel is the one the text drawn there would leave. Made once
// for each pair of colours the menu uses.
class CaptionTint final {
public:
    CaptionTint(const QColor& colour, const QColor& background);
    QRgb colour() const { return m_colour; }
    QRgb background() const { return m_background; }
    // The label of entry in a look, from the caption masks.
    QImage apply(const QImage& masks, EntryId entry, bool selected) const;

private:
    QRgb m_colour;
    QRgb m_background;
    // The pixel left by a glyph alone, by its coverage.
    std::array<QRgb, 256> m_once {};
};

QImage tintedCaption(const QImage& masks, EntryId entry, bool selected, const QColor& colour, const QColor& background);

} // namespace quelvara
