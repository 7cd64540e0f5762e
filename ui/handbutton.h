#pragma once

#include "controlbutton.h"

#include <QPixmap>

namespace quelvara {

// An arrow: a hand drawn over the page, its masked pixels showing the page
// beneath.
class HandButton final : public ControlButton {
    Q_OBJECT

public:
    HandButton(const QPixmap& picture, QWidget* parent);

    const QPixmap& picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
};

} // namespace quelvara
