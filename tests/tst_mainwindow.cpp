// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The window as a user meets it: built from the layout tables, driven by real
// mouse events delivered through the window, so every click takes the same
// road as on the screen.
#include "colourresolver.h"
#include "windowfixture.h"
#include "windowlayout.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

using namespace quelvara;
using namespace quelvara::testing;

namespace {

const QColor RedColour(0xFF, 0x00, 0x00);

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup() { m_fixture.closeWindow(); }

    void designedPixels_data();
    void designedPixels();
    void builtAsTheLayoutTables();
    void decorationIsPainted_data();
    void decorationIsPainted();
    void startState();
    void showsTheControllersState_data();
    void showsTheControllersState();
    void clicks_data();
    void clicks();
    void doubleClickCountsOnce();
    void nothingPaintedDuringTheClick_data();
    void nothingPaintedDuringTheClick();
    void pointerMovesPaintNothing_data();
    void pointerMovesPaintNothing();
    void clicksThatDoNothing_data();
    void clicksThatDoNothing();
    void exitClosesTheWindow();
    void shownPageIsItsBitmap();
    void pagesAreDecodedAfterTheFirstFrame();
    void handsAreShownOnTheFirstClick();
    void arrowMaskShowsThePage();
    void rulesAreRed();
    void layoutNeverFollowsTheSize();
    void minimisingKeepsTheState();

private:
    void verifyShowsTheControllersState();

    WindowFixture m_fixture;
    MainWindow* m_window = nullptr;
    const NavigationController* m_controller = nullptr;
    const ImageLibrary* m_images = nullptr;
};

void TestMainWindow::initTestCase()
{
    m_fixture.loadPictures();
    if (!QTest::currentTestFailed())
        m_images = &m_fixture.images();
}

void TestMainWindow::init()
{
    m_fixture.openWindow();
    m_window = &m_fixture.window();
    m_controller = &m_fixture.controller();
}

// The pixel positions of the design, written out as pixels: the twips of the
// layout tables must come to exactly these.
void TestMainWindow::designedPixels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("pixels");
    QTest::addRow("Picture1 inside its frame") << "Picture1" << QRect(10, 66, 405, 253);
    QTest::addRow("Label5") << "Label5" << QRect(472, 16, 89, 25);
    QTest::addRow("Label1") << "Label1" << QRect(456, 80, 153, 25);
    QTest::addRow("Label2") << "Label2" << QRect(472, 120, 113, 25);
    QTest::addRow("Label3") << "Label3" << QRect(456, 152, 137, 25);
    QTest::addRow("Label4") << "Label4" << QRect(448, 192, 153, 25);
    QTest::addRow("Label7") << "Label7" << QRect(456, 232, 145, 25);
    QTest::addRow("Label6") << "Label6" << QRect(488, 296, 41, 25);
    // Every arrow on its side's place: forward hands at the bottom right,
    // back hands at the bottom left.
    for (ArrowId arrow : AllArrows)
        QTest::addRow("%s", nameOf(arrow).data()) << toQString(
            nameOf(arrow)) << (sideOf(arrow) == Side::Right ? QRect(376, 224, 32, 32) : QRect(0, 224, 32, 32));
}

void TestMainWindow::designedPixels()
{
    QFETCH(QString, name);
    QFETCH(QRect, pixels);
    const auto* element = m_window->findChild<QWidget*>(name);
    QVERIFY(element);
    QCOMPARE(element->geometry(), pixels);
}

void TestMainWindow::builtAsTheLayoutTables()
{
    using namespace layout;
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Quelvara"));
    QCOMPARE(m_window->geometry(), QRect(93, 134, 614, 330));
    QVERIFY(!(m_window->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(m_window->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(m_window->windowFlags() & Qt::WindowCloseButtonHint);
    // The window icon and the cursors are given after the first frame.
    QTRY_COMPARE(m_window->windowIcon().availableSizes(), (QList<QSize> { QSize(32, 32), QSize(16, 16) }));
    QCOMPARE(m_window->palette().color(QPalette::Window), DesktopFallback);
    QCOMPARE(m_window->cursor().hotSpot(), QPoint(0, 0));
    QCOMPARE(m_window->cursor().pixmap().toImage(),
        m_images->image(ImageRole::RedCursor).convertToFormat(m_window->cursor().pixmap().toImage().format()));

    for (const EntryRow& row : Entries) {
        const MenuEntry* entry = m_window->entry(row.entry);
        QCOMPARE(entry->text(), toQString(captionOf(row.entry)));
        QCOMPARE(entry->backgroundColour(), resolveColour(row.background, m_window->palette()));
        const QCursor cursor = entry->cursor();
        const ImageRole expected = row.entry == EntryId::Label5 ? ImageRole::BlackCursor : ImageRole::RedCursor;
        QCOMPARE(
            cursor.pixmap().toImage(), m_images->image(expected).convertToFormat(cursor.pixmap().toImage().format()));
        QCOMPARE(cursor.hotSpot(), QPoint(0, 0));
    }
    QCOMPARE(m_window->entry(EntryId::Label6)->backgroundColour(),
        m_window->palette().color(QPalette::Active, QPalette::ButtonText));

    // Entries and hands are buttons that take the focus from Tab, never from
    // a click, and neither toggle nor repeat.
    const QList<QAbstractButton*> buttons = m_window->findChildren<QAbstractButton*>();
    QCOMPARE(buttons.size(), qsizetype(EntryCount + ArrowCount));
    for (const QAbstractButton* button : buttons) {
        QVERIFY2(button->focusPolicy() == Qt::TabFocus, qPrintable(button->objectName()));
        QVERIFY(!button->isCheckable());
        QVERIFY(!button->autoRepeat());
    }
}

// The banner, the frames and the icons are painted by the window itself, at
// the places of the design; nothing there is a widget, so nothing there is
// clicked or read aloud, and the cursor over it is the window's.
void TestMainWindow::decorationIsPainted_data()
{
    QTest::addColumn<QRect>("pixels");
    QTest::addColumn<bool>("framed");
    QTest::addColumn<int>("icon");
    QTest::addRow("Picture2 with the banner") << QRect(8, 8, 409, 41) << true << -1;
    QTest::addRow("Picture1's frame") << QRect(8, 64, 409, 257) << true << -1;
    QTest::addRow("Image1, the tap") << QRect(424, 88, 32, 32) << false << int(ImageRole::Tap);
    QTest::addRow("Image2, the eye") << QRect(576, 8, 32, 32) << false << int(ImageRole::Eye);
    QTest::addRow("Image3, the aeroplane") << QRect(544, 296, 32, 32) << false << int(ImageRole::Aeroplane);
    QTest::addRow("Image4, the barrel") << QRect(424, 248, 32, 32) << false << int(ImageRole::Barrel);
}

void TestMainWindow::decorationIsPainted()
{
    QFETCH(QRect, pixels);
    QFETCH(bool, framed);
    QFETCH(int, icon);
    const QImage shown = m_fixture.grab();
    const QPalette& colours = m_window->palette();
    if (framed) {
        // The sunken border, 2 px on every side.
        QCOMPARE(shown.pixel(pixels.topLeft()), colours.color(QPalette::Dark).rgb());
        QCOMPARE(shown.pixel(pixels.bottomRight()), colours.color(QPalette::Light).rgb());
        QCOMPARE(shown.pixel(pixels.topLeft() + QPoint(1, 1)), colours.color(QPalette::Shadow).rgb());
        QCOMPARE(shown.pixel(pixels.bottomRight() - QPoint(1, 1)), colours.color(QPalette::Midlight).rgb());
        QVERIFY(!m_window->childAt(pixels.topLeft()));
        const QRect inner = pixels.adjusted(2, 2, -2, -2);
        if (inner.height() == 37) {
            QCOMPARE(shown.copy(inner), m_images->image(ImageRole::Banner).convertToFormat(QImage::Format_RGB32));
            QVERIFY(!m_window->childAt(inner.center()));
        }
        return;
    }
    QVERIFY(!m_window->childAt(pixels.center()));
    // Where the icon is opaque it is seen; elsewhere the background, or a rule
    // that passes beneath.
    const QImage picture = m_images->image(ImageRole(icon)).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            const QRgb seen = shown.pixel(pixels.topLeft() + QPoint(x, y));
            if (qAlpha(pixel) == 255)
                QCOMPARE(seen, pixel);
            else if (qAlpha(pixel) == 0)
                QVERIFY(seen == DesktopFallback.rgb() || seen == qRgb(255, 0, 0));
        }
    }
}

void TestMainWindow::startState()
{
    QVERIFY(!m_window->pageArea()->picture());
    for (ArrowId arrow : AllArrows) {
        QVERIFY(m_window->arrow(arrow)->isHidden());
        QVERIFY(!m_window->arrow(arrow)->isEnabled());
    }
    for (EntryId entry : AllEntries) {
        QCOMPARE(m_window->entry(entry)->pointSize(), 12);
        QCOMPARE(m_window->entry(entry)->textColour(), RedColour);
    }
    const QImage grab = m_fixture.grab();
    const QRect inner(10, 66, 405, 253);
    for (int y = inner.top(); y <= inner.bottom(); y += 7) {
        for (int x = inner.left(); x <= inner.right(); x += 7)
            QCOMPARE(grab.pixel(x, y), qRgb(0, 0, 0));
    }
}

// Each transition of the table, from the first state where it can be
// clicked, and a few sequences the design singles out.
void TestMainWindow::clicks_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("arrows");
    QTest::addColumn<QString>("selected");

    const QList<oracle::Reached> states = oracle::reachableStates();
    for (const oracle::Transition& row : oracle::transitions()) {
        if (row.page.isEmpty())
            continue;
        const auto from = std::find_if(states.begin(), states.end(),
            [&](const oracle::Reached& state) { return oracle::clickableIn(state.state).contains(row.click); });
        QVERIFY2(from != states.end(), qPrintable(row.click));
        const oracle::State next = *oracle::after(from->state, row.click);
        QTest::addRow("%s%s%s", qPrintable(row.click), row.on.isEmpty() ? "" : " on ", qPrintable(row.on))
            << from->clicks + QStringList { row.click } << next.page << next.arrows << next.selected;
    }
    QTest::addRow("Label7 then Label1") << QStringList { "Label7", "Label1" } << "Vlas" << QStringList {} << "Label1";
    QTest::addRow("Label2 on Az3") << QStringList { "Label4", "I5", "I6", "Label2" } << "Hd" << QStringList {}
                                   << "Label2";
    QTest::addRow("Label3 on Tk3") << QStringList { "Label3", "I1", "I2", "Label3" } << "Tk1" << QStringList { "I1" }
                                   << "Label3";
}

// After each click the window shows the page's bitmap, exactly the page's
// arrows, and every entry in the size and colour of its style.
void TestMainWindow::clicks()
{
    QFETCH(QStringList, clicks);
    QFETCH(QString, page);
    QFETCH(QStringList, arrows);
    QFETCH(QString, selected);

    m_fixture.clickNames(clicks);
    QVERIFY(m_controller->state().page);
    QCOMPARE(toQString(nameOf(*m_controller->state().page)), page);
    QCOMPARE(m_window->pageArea()->picture(), &m_window->pageImage(*m_controller->state().page));
    for (ArrowId arrow : AllArrows)
        QCOMPARE(m_window->arrow(arrow)->isVisible(), arrows.contains(toQString(nameOf(arrow))));
    const QColor highlight = m_window->palette().color(QPalette::Active, QPalette::HighlightedText);
    for (EntryId entry : AllEntries) {
        const MenuEntry* label = m_window->entry(entry);
        const bool isSelected = toQString(nameOf(entry)) == selected;
        QCOMPARE(label->pointSize(), isSelected ? 11 : 12);
        QCOMPARE(label->textColour(), isSelected ? highlight : RedColour);
        QCOMPARE(label->geometry(), layout::pixelRect(layout::entryRow(entry)));
    }
    verifyShowsTheControllersState();
}

void TestMainWindow::showsTheControllersState_data()
{
    QTest::addColumn<QStringList>("clicks");
    for (const ClickPath& path : ReachableStates)
        QTest::addRow("%s", path.tag) << path.clicks;
}

// In every state the program can reach, the window shows exactly the state
// its controller holds.
void TestMainWindow::showsTheControllersState()
{
    QFETCH(QStringList, clicks);
    m_fixture.clickNames(clicks);
    const std::optional<PageId> page = m_controller->state().page;
    QCOMPARE(page ? toQString(nameOf(*page)) : QStringLiteral("start"), QString::fromLatin1(QTest::currentDataTag()));
    verifyShowsTheControllersState();
}

void TestMainWindow::verifyShowsTheControllersState()
{
    const ViewState& state = m_controller->state();
    QCOMPARE(m_window->pageArea()->picture(), state.page ? &m_window->pageImage(*state.page) : nullptr);
    for (ArrowId arrow : AllArrows) {
        QCOMPARE(m_window->arrow(arrow)->isVisible(), state.isVisible(arrow));
        QCOMPARE(m_window->arrow(arrow)->isEnabled(), state.isVisible(arrow));
    }
    for (EntryId entry : AllEntries) {
        const EntryStyle style = state.styleOf(entry);
        QCOMPARE(m_window->entry(entry)->pointSize(), style.pointSize);
        QCOMPARE(m_window->entry(entry)->textColour(), resolveColour(style.textColour, m_window->palette()));
    }
}

void TestMainWindow::doubleClickCountsOnce()
{
    m_fixture.clickNames({ "Label3" });
    QTest::mouseDClick(
        m_window->windowHandle(), Qt::LeftButton, {}, WindowFixture::centreOf(m_window->arrow(ArrowId::I1)));
    QCOMPARE(m_controller->state().page, std::optional(PageId::Tk2));
    QVERIFY(m_window->arrow(ArrowId::I2)->isVisible());
}

void TestMainWindow::nothingPaintedDuringTheClick_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("clicked");
    QTest::addRow("Label3") << QStringList {} << "Label3";
    QTest::addRow("I1 on Tk1") << QStringList { "Label3" } << "I1";
}

// Nothing is painted while the click is being handled, not even the pressed
// control: the window paints once, after it, with the whole new state.
void TestMainWindow::nothingPaintedDuringTheClick()
{
    QFETCH(QStringList, before);
    QFETCH(QString, clicked);
    m_fixture.clickNames(before);
    QCoreApplication::processEvents();

    struct PaintCounter final : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } counter;
    auto* control = m_window->findChild<QWidget*>(clicked);
    for (QWidget* widget : m_window->findChildren<QWidget*>())
        widget->installEventFilter(&counter);
    // Sent straight to the control, so that no event is processed between
    // the press, the release and the counting.
    const QPointF centre = control->rect().center();
    QMouseEvent press(
        QEvent::MouseButtonPress, centre, control->mapToGlobal(centre), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(control, &press);
    QCOMPARE(counter.paints, 0);
    QMouseEvent release(
        QEvent::MouseButtonRelease, centre, control->mapToGlobal(centre), Qt::LeftButton, {}, Qt::NoModifier);
    QCoreApplication::sendEvent(control, &release);
    QCOMPARE(counter.paints, 0);
    QVERIFY(m_controller->state() != ViewState {});
    QTRY_VERIFY(counter.paints > 0);
}

void TestMainWindow::pointerMovesPaintNothing_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("over");
    QTest::addRow("entry to hand") << QStringList { "Label3" } << QStringList { "Label3", "I1" };
    QTest::addRow("hand to entry") << QStringList { "Label4" } << QStringList { "I5", "Label4" };
    QTest::addRow("entry to entry") << QStringList { "Label1" } << QStringList { "Label1", "Label2", "Label7" };
}

// What the window shows follows only the clicks: a pointer moving over the
// entries and hands, without a click, leaves every control as it is drawn.
void TestMainWindow::pointerMovesPaintNothing()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, over);
    m_fixture.clickNames(before);
    QTest::qWait(20);

    struct PaintCounter final : QObject {
        QStringList painted;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                painted << watched->objectName();
            return false;
        }
    } counter;
    for (QWidget* widget : m_window->findChildren<QWidget*>())
        widget->installEventFilter(&counter);
    m_window->installEventFilter(&counter);
    for (const QString& name : over) {
        auto* control = m_window->findChild<QWidget*>(name);
        QVERIFY2(control && control->isVisible(), qPrintable(name));
        QTest::mouseMove(m_window->windowHandle(), WindowFixture::centreOf(control));
        QTest::qWait(20);
    }
    QCOMPARE(counter.painted, QStringList {});
}

void TestMainWindow::clicksThatDoNothing_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("button");
    const QPoint rightHand(10 + 376 + 10, 66 + 224 + 10);
    const QPoint leftHand(10 + 10, 66 + 224 + 10);
    // Where a hand would be, on every side no hand is shown in each state the
    // transition table reaches.
    for (const oracle::Reached& state : oracle::reachableStates()) {
        const QString where = state.state.page.isEmpty() ? QStringLiteral("start") : state.state.page;
        for (const auto& [side, point] : { std::pair(Side::Right, rightHand), std::pair(Side::Left, leftHand) }) {
            const bool shown = std::any_of(state.state.arrows.begin(), state.state.arrows.end(),
                [side](const QString& arrow) { return sideOf(*arrowNamed(arrow.toStdString())) == side; });
            if (!shown)
                QTest::addRow("hidden %s arrow on %s", side == Side::Right ? "right" : "left", qPrintable(where))
                    << state.clicks << point << int(Qt::LeftButton);
        }
    }
    QTest::addRow("banner") << QStringList { "Label2" } << QPoint(200, 25) << int(Qt::LeftButton);
    QTest::addRow("empty page area") << QStringList {} << QPoint(200, 150) << int(Qt::LeftButton);
    QTest::addRow("page") << QStringList { "Label3" } << QPoint(200, 150) << int(Qt::LeftButton);
    QTest::addRow("Image1") << QStringList { "Label1" } << QPoint(440, 104) << int(Qt::LeftButton);
    QTest::addRow("Image2") << QStringList { "Label1" } << QPoint(592, 24) << int(Qt::LeftButton);
    QTest::addRow("Image3") << QStringList { "Label1" } << QPoint(560, 312) << int(Qt::LeftButton);
    QTest::addRow("Image4") << QStringList { "Label1" } << QPoint(440, 264) << int(Qt::LeftButton);
    QTest::addRow("Line1") << QStringList { "Label1" } << QPoint(424, 60) << int(Qt::LeftButton);
    QTest::addRow("Line3") << QStringList { "Label1" } << QPoint(500, 56) << int(Qt::LeftButton);
    QTest::addRow("background") << QStringList { "Label1" } << QPoint(600, 150) << int(Qt::LeftButton);
    QTest::addRow("right button on Label2") << QStringList { "Label1" } << QPoint(480, 130) << int(Qt::RightButton);
    QTest::addRow("right button on I1") << QStringList { "Label3" } << rightHand << int(Qt::RightButton);
}

void TestMainWindow::clicksThatDoNothing()
{
    QFETCH(QStringList, before);
    QFETCH(QPoint, point);
    QFETCH(int, button);
    m_fixture.clickNames(before);
    const ViewState unchanged = m_controller->state();
    const QImage shown = m_fixture.grab();
    m_fixture.clickAt(point, Qt::MouseButton(button));
    QCOMPARE(m_controller->state(), unchanged);
    QCOMPARE(m_fixture.grab(), shown);
}

void TestMainWindow::exitClosesTheWindow()
{
    m_fixture.clickNames({ "Label6" });
    QVERIFY(!m_window->isVisible());
    QCOMPARE(m_controller->state(), ViewState {});
}

namespace {

// Notes how many pages were decoded when the window was first painted, and
// whether a hand was.
class DecodingWatch final : public QObject {
public:
    explicit DecodingWatch(const ImageLibrary& images)
        : m_images(images)
    {
    }
    int atFirstPaint { -1 };
    // The pictures the first frame does not show that were decoded by then.
    QList<ImageRole> laterAtFirstPaint;
    bool windowIconAtFirstPaint { false };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()
            && atFirstPaint < 0) {
            atFirstPaint = m_images.pageDecodings();
            for (ImageRole role :
                { ImageRole::HandRight, ImageRole::HandLeft, ImageRole::Book, ImageRole::BlackCursor }) {
                if (m_images.isDecoded(role))
                    laterAtFirstPaint.append(role);
            }
            windowIconAtFirstPaint = !static_cast<QWidget*>(watched)->windowIcon().isNull();
        }
        return false;
    }

private:
    const ImageLibrary& m_images;
};

} // namespace

// The start shows no page and no arrow: no page, no hand, and neither the
// window icon nor the black cursor is decoded until the window's first frame;
// then each is decoded once, and a click shows its page whether or not the
// event loop has come to it.
void TestMainWindow::pagesAreDecodedAfterTheFirstFrame()
{
    QString error;
    const auto images = ImageLibrary::load(&error);
    QVERIFY2(images, qPrintable(error));
    NavigationController controller;
    MainWindow window(*images, controller);
    DecodingWatch watch(*images);
    qApp->installEventFilter(&watch);
    QCOMPARE(images->pageDecodings(), 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(watch.atFirstPaint >= 0);
    QCOMPARE(watch.atFirstPaint, 0);
    QCOMPARE(watch.laterAtFirstPaint, QList<ImageRole> {});
    QVERIFY(!watch.windowIconAtFirstPaint);
    // The page Label5 opens is the last in the fixed order.
    WindowFixture::clickNames(window, { "Label5" });
    QVERIFY(images->isDecoded(PageId::ab));
    QCOMPARE(
        window.grab().toImage().copy(10, 66, 405, 253).convertToFormat(QImage::Format_RGB32), images->page(PageId::ab));
    QTRY_COMPARE(images->pageDecodings(), int(PageCount));
    QTest::qWait(20);
    QCOMPARE(images->pageDecodings(), int(PageCount));
    for (ArrowId arrow : AllArrows)
        QVERIFY(!window.arrow(arrow)->picture().isNull());
    QCOMPARE(window.windowIcon().availableSizes().size(), 2);
    QCOMPARE(
        window.entry(EntryId::Label5)->cursor().pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
        images->image(ImageRole::BlackCursor));
    qApp->removeEventFilter(&watch);
}

// A click that shows arrows before the event loop has read the hands shows
// them all the same.
void TestMainWindow::handsAreShownOnTheFirstClick()
{
    QString error;
    const auto images = ImageLibrary::load(&error);
    QVERIFY2(images, qPrintable(error));
    NavigationController controller;
    MainWindow window(*images, controller);
    window.show();
    QVERIFY(!images->isDecoded(ImageRole::HandRight));
    // Label3 opens a chapter's first page, with its forward arrow.
    WindowFixture::clickNames(window, { "Label3" });
    const auto shown = std::find_if(
        AllArrows.begin(), AllArrows.end(), [&](ArrowId arrow) { return controller.state().isVisible(arrow); });
    QVERIFY(shown != AllArrows.end());
    QCOMPARE(window.arrow(*shown)->picture().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
        images->image(ImageRole::HandRight));
}

void TestMainWindow::shownPageIsItsBitmap()
{
    for (const QString& entry :
        { QStringLiteral("Label1"), QStringLiteral("Label2"), QStringLiteral("Label5"), QStringLiteral("Label7") }) {
        m_fixture.clickNames({ entry });
        const QImage inner = m_fixture.grab().copy(10, 66, 405, 253);
        const PageId page = *m_controller->state().page;
        QCOMPARE(inner, m_images->page(page).convertToFormat(QImage::Format_RGB32));
    }
}

// Over the page, the hand's masked pixels show the page, not a box.
void TestMainWindow::arrowMaskShowsThePage()
{
    m_fixture.clickNames({ "Label3", "I1" });
    QImage expected = m_images->page(PageId::Tk2).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&expected);
        painter.drawImage(376, 224, m_images->image(ImageRole::HandRight));
        painter.drawImage(0, 224, m_images->image(ImageRole::HandLeft));
    }
    QCOMPARE(m_fixture.grab().copy(10, 66, 405, 253), expected.convertToFormat(QImage::Format_RGB32));
}

void TestMainWindow::rulesAreRed()
{
    const QImage grab = m_fixture.grab();
    for (const layout::RuleRow& row : layout::Rules) {
        const QLine line = layout::pixelLine(row);
        for (const QPoint end : { line.p1(), line.p2() })
            QVERIFY2(grab.pixel(end) == qRgb(255, 0, 0), row.name.data());
    }
    QCOMPARE(grab.pixel(424, 150), qRgb(255, 0, 0));
    QCOMPARE(grab.pixel(200, 56), qRgb(255, 0, 0));
    QCOMPARE(grab.pixel(200, 57), DesktopFallback.rgb());
}

// Enlarging the window shows more background; shrinking it clips; nothing
// moves either way.
void TestMainWindow::layoutNeverFollowsTheSize()
{
    m_fixture.clickNames({ "Label3" });
    QList<QRect> before;
    const QList<QWidget*> children = m_window->findChildren<QWidget*>();
    for (const QWidget* child : children)
        before.append(child->geometry());

    m_window->resize(800, 500);
    QTRY_COMPARE(m_window->size(), QSize(800, 500));
    const QImage larger = m_fixture.grab();
    QCOMPARE(larger.pixel(700, 450), DesktopFallback.rgb());
    QCOMPARE(larger.pixel(424, 150), qRgb(255, 0, 0));
    m_window->resize(300, 200);
    QTRY_COMPARE(m_window->size(), QSize(300, 200));
    for (qsizetype i = 0; i < children.size(); ++i)
        QCOMPARE(children[i]->geometry(), before[i]);
}

void TestMainWindow::minimisingKeepsTheState()
{
    m_fixture.clickNames({ "Label4", "I5" });
    const ViewState shown = m_controller->state();
    const QImage picture = m_fixture.grab();
    m_window->showMinimized();
    m_window->showNormal();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QCOMPARE(m_controller->state(), shown);
    QCOMPARE(m_fixture.grab(), picture);
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
