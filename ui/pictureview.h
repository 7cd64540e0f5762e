// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QWidget>

class QPainter;

namespace quelvara {

// The page area inside its picture box's border. It draws its bitmap
// unscaled at its top-left corner over its background, and clips the arrows
// placed on it.
class PictureView : public QWidget {
    Q_OBJECT

public:
    explicit PictureView(QWidget* parent);

    // The view only refers to the picture; its owner keeps it alive.
    void setPicture(const QImage* picture);
    const QImage* picture() const { return m_picture; }

    void setBackground(const QColor& colour);

    // What a screen reader reads for the page shown: its name, and its whole
    // text as the description. With Announce::AsNewPage the screen reader
    // also speaks both, once: see the definition for how.
    enum class Announce { No, AsNewPage };
    void setPageText(const QString& name, const QString& text, Announce announce);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    const QImage* m_picture { nullptr };
    QColor m_background { Qt::black };
};

// A picture box's border: the platform's sunken frame, 2 px wide on every
// side of outer, in the colours of palette.
void paintSunkenFrame(QPainter& painter, const QRect& outer, const QPalette& palette);

} // namespace quelvara
