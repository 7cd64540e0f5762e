// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mainwindow.h"

#include "colourresolver.h"
#include "handbutton.h"
#include "imagelibrary.h"
#include "menuentry.h"
#include "pagetexts.h"
#include "pictureview.h"
#include "qtstring.h"
#include "tables.h"

#include <QCursor>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace quelvara {

namespace {

// On a dense screen the cursor is the same pixel art with every pixel
// doubled, never smoothed.
QCursor cursorOf(const ImageLibrary& images, ImageRole role)
{
    const QPoint hotspot = images.hotspot(role);
    QImage image = images.image(role);
    if (images.scale() > 1) {
        image = image.scaled(image.size() * images.scale(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        image.setDevicePixelRatio(images.scale());
    }
    return QCursor(QPixmap::fromImage(image), hotspot.x(), hotspot.y());
}

QRect innerRect(const layout::PictureRow& row)
{
    using layout::FrameWidth;
    return layout::pixelRect(row).adjusted(FrameWidth, FrameWidth, -FrameWidth, -FrameWidth);
}

// What a screen reader hears for each hand: forward on the right, back on
// the left.
QString arrowName(ArrowId arrow) { return toQString(layout::handName(sideOf(arrow))); }

// Where an entry leads, which its caption alone may not tell: the title of
// the page it opens, or that it ends the program.
QString entryDescription(EntryId entry)
{
    const EntryAction action = actionOf(entry);
    if (const auto* page = std::get_if<PageId>(&action))
        return pageTitleOf(*page);
    return toQString(EndDescription);
}

} // namespace

MainWindow::MainWindow(const ImageLibrary& images, NavigationController& controller, QWidget* parent)
    : QWidget(parent,
        Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
            | Qt::WindowCloseButtonHint)
    , m_images(images)
    , m_controller(controller)
{
    using namespace layout;

    setObjectName(QStringLiteral("A"));
    setWindowTitle(toQString(Window.title));
    // The window's cursor is there from the start: a window without one is
    // given the platform's arrow, which Qt's X platform looks up in the
    // cursor themes on disk.
    setCursor(cursorOf(images, Window.cursor));
    // The border stays sizable; the layout never follows the size.
    setGeometry(px(Window.left), px(Window.top), px(Window.clientWidth), px(Window.clientHeight));

    QPalette background = palette();
    background.setColor(QPalette::Window, resolveColour(Window.background, palette()));
    setPalette(background);
    setAutoFillBackground(true);

    for (std::size_t i = 0; i < Icons.size(); ++i)
        m_icons[i] = QPixmap::fromImage(images.image(Icons[i].picture));

    m_pageArea = new PictureView(this);
    m_pageArea->setObjectName(toQString(Picture1.name));
    m_pageArea->setGeometry(innerRect(Picture1));
    m_pageArea->setBackground(resolveColour(*Picture1.background, palette()));

    for (ArrowId id : AllArrows) {
        auto* arrow = new HandButton(m_pageArea);
        arrow->setObjectName(toQString(nameOf(id)));
        arrow->setAccessibleName(arrowName(id));
        arrow->setGeometry(pixelRect(arrowPlacement(id)));
        connect(arrow, &HandButton::clicked, this, [this, id] { arrowClicked(id); });
        m_arrows[indexOf(id)] = arrow;
    }

    for (const EntryRow& row : Entries) {
        auto* entry = new MenuEntry(toQString(captionOf(row.entry)), resolveColour(row.background, palette()), this);
        entry->setObjectName(toQString(nameOf(row.entry)));
        entry->setGeometry(pixelRect(row));
        connect(entry, &MenuEntry::clicked, this, [this, id = row.entry] { entryClicked(id); });
        m_entries[indexOf(row.entry)] = entry;
    }
    // A click anywhere hides the focus mark; the window sees the clicks on
    // its own painted parts itself.
    m_pageArea->installEventFilter(this);
    for (QWidget* control : m_arrows)
        control->installEventFilter(this);
    for (QWidget* control : m_entries)
        control->installEventFilter(this);
    // No control has the focus at the start: the window holds it itself, so
    // that the first Tab goes to the top entry and Qt does not give the
    // focus to a control of its choosing when the window is activated.
    setFocus(Qt::OtherFocusReason);
    m_listened = QAccessible::isActive();
    QAccessible::installActivationObserver(this);
    if (m_listened)
        describeEntries();
    showPageAndArrows();
    showEntryStyles();
}

MainWindow::~MainWindow() { QAccessible::removeActivationObserver(this); }

// An entry's caption in a look, tinted the first time it is asked for. The
// captions come in a few pairs of colours: each pair's blending
// table is made once.
const QImage& MainWindow::caption(EntryId entry, bool selected)
{
    QImage& picture = m_captions[indexOf(entry)][selected ? 1 : 0];
    if (picture.isNull()) {
        const EntryStyle& style = selected ? SelectedStyle : NormalStyle;
        const QColor colour = resolveColour(style.textColour, palette());
        const QColor background = resolveColour(layout::entryRow(entry).background, palette());
        auto tint = std::find_if(m_tints.cbegin(), m_tints.cend(), [&](const CaptionTint& made) {
            return made.colour() == colour.rgba() && made.background() == background.rgb();
        });
        if (tint == m_tints.cend())
            tint = m_tints.insert(tint, CaptionTint(colour, background));
        picture = tint->apply(m_images.image(ImageRole::Captions), entry, selected);
    }
    return picture;
}

// The window icon in both sizes, and the cursor of the entry whose cursor
// differs from the window's.
void MainWindow::giveTheWindowItsIconAndBlackCursor()
{
    using namespace layout;
    if (m_iconAndBlackCursorReady)
        return;
    m_iconAndBlackCursorReady = true;
    QIcon book;
    book.addPixmap(QPixmap::fromImage(m_images.image(Window.icon)));
    book.addPixmap(QPixmap::fromImage(m_images.smallBook()));
    setWindowIcon(book);
    for (const EntryRow& row : Entries) {
        if (row.cursor != Window.cursor)
            m_entries[indexOf(row.entry)]->setCursor(cursorOf(m_images, row.cursor));
    }
}

// The arrows that point one way share one picture.
void MainWindow::giveTheHandsTheirPictures()
{
    if (m_handsReady)
        return;
    m_handsReady = true;
    const QPixmap pointingRight = QPixmap::fromImage(m_images.image(ImageRole::HandRight));
    const QPixmap pointingLeft = QPixmap::fromImage(m_images.image(ImageRole::HandLeft));
    for (ArrowId arrow : AllArrows)
        m_arrows[indexOf(arrow)]->setPicture(
            pictureOf(arrow) == HandPicture::PointingRight ? pointingRight : pointingLeft);
}

// After the first frame, one job in each turn of the event loop: the window
// icon and the black cursor, the hands, the selected looks of the captions,
// then one page at a time, and with it, while a screen reader listens, one
// page's text.
void MainWindow::decodeNextPage()
{
    if (!m_iconAndBlackCursorReady) {
        giveTheWindowItsIconAndBlackCursor();
        QTimer::singleShot(0, this, &MainWindow::decodeNextPage);
        return;
    }
    if (!m_handsReady) {
        giveTheHandsTheirPictures();
        QTimer::singleShot(0, this, &MainWindow::decodeNextPage);
        return;
    }
    if (!m_selectedCaptionsReady) {
        m_selectedCaptionsReady = true;
        for (EntryId entry : AllEntries)
            caption(entry, true);
        QTimer::singleShot(0, this, &MainWindow::decodeNextPage);
        return;
    }
    const bool pagesLeft = m_images.decodeNextPage();
    // And a page's text, which a screen reader is given when the page is
    // shown.
    const bool textsWanted = m_listened && m_textsRead < PageCount;
    if (textsWanted)
        pageTextOf(AllPages[m_textsRead++]);
    if (pagesLeft || textsWanted)
        QTimer::singleShot(0, this, &MainWindow::decodeNextPage);
}

const QImage& MainWindow::pageImage(PageId page) const { return m_images.page(page); }

ControlButton* MainWindow::button(FocusableControl control) const
{
    if (const auto* entry = std::get_if<EntryId>(&control))
        return m_entries[indexOf(*entry)];
    return m_arrows[indexOf(std::get<ArrowId>(control))];
}

std::optional<FocusableControl> MainWindow::focusedControl() const
{
    const QWidget* focused = focusWidget();
    for (EntryId entry : AllEntries) {
        if (m_entries[indexOf(entry)] == focused)
            return entry;
    }
    for (ArrowId arrow : AllArrows) {
        if (m_arrows[indexOf(arrow)] == focused)
            return arrow;
    }
    return std::nullopt;
}

void MainWindow::showFocusMark(bool shown)
{
    for (ControlButton* control : m_entries)
        control->setFocusMarkShown(shown);
    for (ControlButton* control : m_arrows)
        control->setFocusMarkShown(shown);
}

// The keys a control leaves unhandled (all of them) come here. A key the
// window has no use for is left unaccepted, for the platform: on Windows
// Alt+F4 closes the window only so.
bool MainWindow::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress && keyPressed(static_cast<QKeyEvent*>(event)))
        return true;
    return QWidget::event(event);
}

bool MainWindow::keyPressed(QKeyEvent* event)
{
    const Key key = keyOf(event->key(), event->modifiers(), event->isAutoRepeat());
    if (key == Key::Other)
        return false;
    event->accept();
    const KeyAction action = keyAction(key, focusedControl(), m_controller.state());
    switch (action.kind) {
    case KeyAction::Kind::MoveFocus:
        button(action.control)->setFocus(key == Key::Backtab ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        showFocusMark(true);
        break;
    case KeyAction::Kind::Activate:
        m_keyAtWork = true;
        activate(action.control);
        m_keyAtWork = false;
        break;
    case KeyAction::Kind::Nothing:
        break;
    }
    return true;
}

// Qt asks this of the window when it moves the focus by itself; it goes the
// way Tab and Shift+Tab go.
bool MainWindow::focusNextPrevChild(bool next)
{
    const KeyAction action = keyAction(next ? Key::Tab : Key::Backtab, focusedControl(), m_controller.state());
    button(action.control)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
        showFocusMark(false);
    // An entry's tooltip, where it leads, is read from its page's source the
    // first time the pointer rests on it; the entry then shows it.
    if (event->type() == QEvent::ToolTip) {
        const auto entry = std::find(m_entries.cbegin(), m_entries.cend(), watched);
        if (entry != m_entries.cend() && (*entry)->toolTip().isEmpty())
            (*entry)->setToolTip(entryDescription(AllEntries[std::size_t(entry - m_entries.cbegin())]));
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::mousePressEvent(QMouseEvent* event)
{
    showFocusMark(false);
    QWidget::mousePressEvent(event);
}

// A key activates a control by the road a click on it takes.
void MainWindow::activate(FocusableControl control)
{
    if (const auto* entry = std::get_if<EntryId>(&control))
        entryClicked(*entry);
    else
        arrowClicked(std::get<ArrowId>(control));
}

void MainWindow::entryClicked(EntryId entry)
{
    if (m_controller.click(entry) == ClickOutcome::EndRequested) {
        close();
        return;
    }
    showPageAndArrows();
    showEntryStyles();
}

void MainWindow::arrowClicked(ArrowId arrow)
{
    m_controller.click(arrow);
    showPageAndArrows();
}

// Assigns the whole governed state; the window repaints once, after the click
// has been handled, so no mixed state is ever on the screen.
void MainWindow::showPageAndArrows()
{
    const ViewState& state = m_controller.state();
    const QImage* shown = m_pageArea->picture();
    // The decoded pages are ready to draw, so a click only points the page
    // area at another one.
    m_pageArea->setPicture(state.page ? &m_images.page(*state.page) : nullptr);
    // A hidden arrow is not there: not for the mouse, and not for a screen
    // reader, which finds it neither shown nor pressable.
    if (std::any_of(AllArrows.begin(), AllArrows.end(), [&](ArrowId arrow) { return state.isVisible(arrow); }))
        giveTheHandsTheirPictures();
    // The hands shown are shown first, so that a hand with the focus that is
    // hidden can pass it on (keyboard.h says where) before Qt would move it
    // along the widgets' own order. A screen reader hears the control that
    // takes the focus before the page, which would cut it short otherwise.
    for (ArrowId arrow : AllArrows) {
        if (state.isVisible(arrow)) {
            m_arrows[indexOf(arrow)]->setVisible(true);
            m_arrows[indexOf(arrow)]->setEnabled(true);
        }
    }
    if (const std::optional<FocusableControl> focused = focusedControl()) {
        const std::optional<FocusableControl> next = focusAfter(*focused, state);
        if (next != focused) {
            if (next)
                button(*next)->setFocus(Qt::OtherFocusReason);
            else
                setFocus(Qt::OtherFocusReason);
            if (m_keyAtWork)
                showFocusMark(true);
        }
    }
    for (ArrowId arrow : AllArrows) {
        if (!state.isVisible(arrow)) {
            m_arrows[indexOf(arrow)]->setVisible(false);
            m_arrows[indexOf(arrow)]->setEnabled(false);
        }
    }

    tellThePageText(m_pageArea->picture() != shown && isVisible());
}

// A screen reader speaks another page's name and text once it is shown; a
// click that leaves the page as it was is not spoken again, and the empty
// page area of the start is not spoken at all: the window is. While no
// screen reader listens (Qt's accessibility is not active), the texts are
// neither read nor set: that took a tenth to a fifth of a millisecond of a
// page's first showing and 0.7 MiB. When one starts listening, the page
// area gets the text of the page it shows.
void MainWindow::tellThePageText(bool anotherPage)
{
    if (!m_listened)
        return;
    const std::optional<PageId> page = m_controller.state().page;
    const PageText* text = page ? &pageTextOf(*page) : nullptr;
    m_pageArea->setPageText(text ? text->title : QStringLiteral("Prázdna strana"), text ? text->spoken : QString(),
        anotherPage ? PictureView::Announce::AsNewPage : PictureView::Announce::No);
}

// Qt's platform layer says here when a screen reader starts or stops
// listening.
void MainWindow::accessibilityActiveChanged(bool active)
{
    m_listened = active;
    if (active) {
        describeEntries();
        tellThePageText(false);
    }
}

// A screen reader says an entry's description after its caption, so that
// "Quelvara" is heard to open the page on pressure. Read from the page
// sources once something listens, as the page texts are.
void MainWindow::describeEntries()
{
    if (m_entriesDescribed)
        return;
    m_entriesDescribed = true;
    for (EntryId entry : AllEntries)
        m_entries[indexOf(entry)]->setAccessibleDescription(entryDescription(entry));
}

void MainWindow::showEntryStyles()
{
    const ViewState& state = m_controller.state();
    for (EntryId entry : AllEntries) {
        const EntryStyle style = state.styleOf(entry);
        m_entries[indexOf(entry)]->setLook(
            style.pointSize, resolveColour(style.textColour, palette()), caption(entry, style == SelectedStyle));
    }
}

// The window paints what nobody clicks: the rules, the banner in its frame,
// the page area's frame and the decorative icons, in that order from the
// bottom up. The rules are all straight across or straight down, so each is
// drawn as the rectangle of pixels it covers, end points included; at any
// scale it then covers exactly the scaled pixels.
void MainWindow::paintEvent(QPaintEvent*)
{
    using namespace layout;
    // The start shows no page, so the pages are decoded once the first frame
    // is out: one in each turn of the event loop, so that a click meanwhile
    // waits for one page at most.
    if (!m_decodingStarted) {
        m_decodingStarted = true;
        QTimer::singleShot(0, this, &MainWindow::decodeNextPage);
    }
    QPainter painter(this);
    const QColor colour = resolveColour(RuleColour, palette());
    for (const RuleRow& row : Rules) {
        const QLine line = pixelLine(row);
        painter.fillRect(QRect(line.p1(), line.p2()).normalized(), colour);
    }
    paintSunkenFrame(painter, pixelRect(Picture2), palette());
    painter.drawImage(innerRect(Picture2).topLeft(), m_images.image(ImageRole::Banner));
    paintSunkenFrame(painter, pixelRect(Picture1), palette());
    for (std::size_t i = 0; i < Icons.size(); ++i)
        painter.drawPixmap(pixelRect(Icons[i]).topLeft(), m_icons[i]);
}

} // namespace quelvara
