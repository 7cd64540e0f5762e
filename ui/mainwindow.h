// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// MainWindow is the form A: the banner, the page area with its arrows,
// the menu column, the decorative icons and the red rules, built once from
// the layout tables. Only the page area, the arrows and the entries are
// widgets; the window paints the rest itself, so what cannot be clicked is
// not there for the mouse or a screen reader either. A click on an entry or
// a visible arrow is passed to the controller as that control's click, and
// the window then puts the new state on the screen. The keys reach the same
// operations (keyboard.h says which key does what); the window carries them
// out and moves the focus.
#pragma once

#include "identifiers.h"
#include "keyboard.h"
#include "menuentry.h"
#include "navigation.h"
#include "windowlayout.h"

#include <QAccessible>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <array>
#include <vector>

namespace quelvara {

class ControlButton;
class HandButton;
class ImageLibrary;
class MenuEntry;
class PictureView;

class MainWindow final : public QWidget, private QAccessible::ActivationObserver {
    Q_OBJECT

public:
    // images and controller must outlive the window.
    MainWindow(const ImageLibrary& images, NavigationController& controller, QWidget* parent = nullptr);
    ~MainWindow() override;

    const NavigationController& controller() const { return m_controller; }
    PictureView* pageArea() const { return m_pageArea; }
    HandButton* arrow(ArrowId arrow) const { return m_arrows[indexOf(arrow)]; }
    MenuEntry* entry(EntryId entry) const { return m_entries[indexOf(entry)]; }
    const QImage& pageImage(PageId page) const;

    // The control that has the keyboard's focus, if any.
    std::optional<FocusableControl> focusedControl() const;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool keyPressed(QKeyEvent* event);
    void activate(FocusableControl control);
    ControlButton* button(FocusableControl control) const;
    void showFocusMark(bool shown);
    void entryClicked(EntryId entry);
    void arrowClicked(ArrowId arrow);
    void showPageAndArrows();
    void tellThePageText(bool anotherPage);
    void describeEntries();
    void accessibilityActiveChanged(bool active) override;
    void showEntryStyles();
    void decodeNextPage();
    void giveTheWindowItsIconAndBlackCursor();
    void giveTheHandsTheirPictures();
    const QImage& caption(EntryId entry, bool selected);

    const ImageLibrary& m_images;
    NavigationController& m_controller;
    PictureView* m_pageArea;
    std::array<QPixmap, layout::Icons.size()> m_icons;
    std::array<HandButton*, ArrowCount> m_arrows {};
    std::array<MenuEntry*, EntryCount> m_entries {};
    // Each entry's caption in its normal and its selected look; the selected
    // ones are not drawn in the first frame, and are tinted after it.
    std::array<std::array<QImage, 2>, EntryCount> m_captions;
    std::vector<CaptionTint> m_tints;
    // The arrows are hidden at the start; their pictures are read after the
    // first frame, or when one is first shown.
    bool m_handsReady { false };
    // Neither the window icon nor the black cursor (one entry's) is part of
    // the first frame: the window is given them in the event loop's first
    // turn after it.
    bool m_iconAndBlackCursorReady { false };
    bool m_selectedCaptionsReady { false };
    bool m_decodingStarted { false };
    // A screen reader listens (Qt's accessibility is active).
    bool m_listened { false };
    bool m_entriesDescribed { false };
    // A key is being handled: a focus it moves shows the focus mark.
    bool m_keyAtWork { false };
    // How many pages' texts, in the pages' order, were read after the first
    // frame.
    std::size_t m_textsRead { 0 };
};

} // namespace quelvara
