// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The window without a mouse. First what each key does, from the design's
// rules applied to every state of the transition table (Tab runs through the
// entries top to bottom, then the hands shown, left before right; Right and
// Page Down press the forward hand, Left and Page Up the back one) and a
// table of the other keys (Enter and Space press the focused control;
// nothing else does anything); then where the focus goes when the hand that
// had it is hidden, in every state; and then the window driven by key events
// delivered through it: the same states as by clicks, the focus mark only
// after a key moved the focus, and no key that ends the program.
#include "keyboard.h"
#include "windowfixture.h"

#include <QKeyEvent>
#include <QPainter>
#include <QTest>

using namespace quelvara;
using namespace quelvara::testing;

namespace {

QString nameOfControl(const std::optional<FocusableControl>& control)
{
    if (!control)
        return QStringLiteral("none");
    return std::visit([](auto id) { return toQString(nameOf(id)); }, *control);
}

std::optional<FocusableControl> controlNamed(const QString& name)
{
    const std::string text = name.toStdString();
    if (const auto entry = entryNamed(text))
        return *entry;
    if (const auto arrow = arrowNamed(text))
        return *arrow;
    return std::nullopt;
}

QString described(const KeyAction& action)
{
    switch (action.kind) {
    case KeyAction::Kind::MoveFocus:
        return QStringLiteral("focus ") + nameOfControl(action.control);
    case KeyAction::Kind::Activate:
        return QStringLiteral("press ") + nameOfControl(action.control);
    case KeyAction::Kind::Nothing:
        break;
    }
    return QStringLiteral("nothing");
}

ViewState stateAfter(const QStringList& clicks)
{
    NavigationController controller;
    for (const QString& click : clicks)
        (void)controller.click(click.toStdString());
    return controller.state();
}

struct KeyStroke {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

// The keys of a row, by the names they have on the keyboard.
QList<KeyStroke> keysNamed(const QString& names)
{
    static const QHash<QString, KeyStroke> keys {
        { "Tab", { Qt::Key_Tab, {} } },
        { "Shift+Tab", { Qt::Key_Backtab, Qt::ShiftModifier } },
        { "Enter", { Qt::Key_Return, {} } },
        { "KeypadEnter", { Qt::Key_Enter, Qt::KeypadModifier } },
        { "Space", { Qt::Key_Space, {} } },
        { "Right", { Qt::Key_Right, {} } },
        { "PageDown", { Qt::Key_PageDown, {} } },
        { "Left", { Qt::Key_Left, {} } },
        { "PageUp", { Qt::Key_PageUp, {} } },
        { "Escape", { Qt::Key_Escape, {} } },
        { "Ctrl+Tab", { Qt::Key_Tab, Qt::ControlModifier } },
        { "Ctrl+Enter", { Qt::Key_Return, Qt::ControlModifier } },
        { "Ctrl+W", { Qt::Key_W, Qt::ControlModifier } },
        { "Ctrl+Q", { Qt::Key_Q, Qt::ControlModifier } },
        { "Alt+F4", { Qt::Key_F4, Qt::AltModifier } },
        { "Alt+Right", { Qt::Key_Right, Qt::AltModifier } },
        { "Down", { Qt::Key_Down, {} } },
        { "Home", { Qt::Key_Home, {} } },
        { "Q", { Qt::Key_Q, {} } },
    };
    QList<KeyStroke> strokes;
    for (const QString& name : names.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const auto found = keys.constFind(name);
        if (found == keys.constEnd())
            qFatal("no key named %s", qPrintable(name));
        strokes.append(*found);
    }
    return strokes;
}

// The controls Tab walks through in a state, as the design orders them: the
// entries by their place in the column, top to bottom, then the hands the
// transition table shows there, left before right.
QStringList tabOrder(const oracle::State& state)
{
    std::vector<layout::EntryRow> column(layout::Entries.cbegin(), layout::Entries.cend());
    std::stable_sort(column.begin(), column.end(), [](const auto& a, const auto& b) { return a.top < b.top; });
    QStringList order;
    for (const layout::EntryRow& row : column)
        order.append(toQString(nameOf(row.entry)));
    auto left = [](const QString& arrow) { return sideOf(*arrowNamed(arrow.toStdString())) == Side::Left; };
    QStringList hands = state.arrows;
    std::stable_partition(hands.begin(), hands.end(), left);
    return order + hands;
}

// The hand shown on a side, or an empty name.
QString handOn(const oracle::State& state, Side side)
{
    for (const QString& arrow : state.arrows) {
        if (sideOf(*arrowNamed(arrow.toStdString())) == side)
            return arrow;
    }
    return {};
}

QString pageName(const oracle::State& state) { return state.page.isEmpty() ? QStringLiteral("start") : state.page; }

// Where the design puts the focus when a press leads to the state next: a
// hand that is hidden passes it to the new page's hand on its side, else to
// the other hand shown, else to the entry selected; anything else keeps it.
QString focusAfterPress(const QString& focused, const oracle::State& next)
{
    if (!oracle::isArrow(focused) || next.arrows.contains(focused))
        return focused;
    const Side side = sideOf(*arrowNamed(focused.toStdString()));
    const QString same = handOn(next, side);
    const QString other = handOn(next, side == Side::Left ? Side::Right : Side::Left);
    return !same.isEmpty() ? same : !other.isEmpty() ? other : next.selected;
}

} // namespace

class TestKeyboard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_fixture.loadPictures(); }
    void init();
    void cleanup() { m_fixture.closeWindow(); }

    void whatEachKeyDoes_data();
    void whatEachKeyDoes();
    void tabAndPagingInEveryState_data();
    void tabAndPagingInEveryState() { whatEachKeyDoes(); }
    void heldKeys();
    void focusAfterAHandIsHidden_data();
    void focusAfterAHandIsHidden();
    void everyStateByKeys_data();
    void everyStateByKeys();
    void keysInTheWindow_data();
    void keysInTheWindow();
    void focusMarkOnlyAfterAKey();
    void noKeyEndsTheProgram();

private:
    void type(const QString& names);
    QRect cellOf(const QWidget* control) const;

    WindowFixture m_fixture;
};

void TestKeyboard::init()
{
    m_fixture.openWindow();
    m_fixture.window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&m_fixture.window()));
}

void TestKeyboard::type(const QString& names)
{
    for (const KeyStroke& stroke : keysNamed(names))
        QTest::keyClick(m_fixture.window().windowHandle(), stroke.key, stroke.modifiers);
}

// The part of a control's cell that can be seen, in the window.
QRect TestKeyboard::cellOf(const QWidget* control) const
{
    const MainWindow& window = m_fixture.window();
    const QRect cell(control->mapTo(&window, QPoint(0, 0)), control->size());
    if (control->parentWidget() != window.pageArea())
        return cell;
    return cell & QRect(window.pageArea()->mapTo(&window, QPoint(0, 0)), window.pageArea()->size());
}

void TestKeyboard::whatEachKeyDoes_data()
{
    QTest::addColumn<QStringList>("clicks"); // that lead to the state
    QTest::addColumn<QString>("focused"); // the control with the focus, or "none"
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("action");

    const QStringList start;
    const QStringList tk1 { "Label3" };
    const QStringList tk2 { "Label3", "I1" };
    const QStringList az1 { "Label4" };
    const QStringList az2 { "Label4", "I5" };
    const QStringList az3 { "Label4", "I5", "I6" };

    QTest::addRow("Ctrl+Tab is not Tab") << tk2 << "Label3"
                                         << "Ctrl+Tab"
                                         << "nothing";

    QTest::addRow("Enter presses an entry") << start << "Label3"
                                            << "Enter"
                                            << "press Label3";
    QTest::addRow("Space presses an entry") << tk2 << "Label7"
                                            << "Space"
                                            << "press Label7";
    QTest::addRow("keypad Enter presses") << start << "Label1"
                                          << "KeypadEnter"
                                          << "press Label1";
    QTest::addRow("Enter presses Exit") << az2 << "Label6"
                                        << "Enter"
                                        << "press Label6";
    QTest::addRow("Enter presses a hand") << tk2 << "I3"
                                          << "Enter"
                                          << "press I3";
    QTest::addRow("Space presses a hand") << az3 << "I8"
                                          << "Space"
                                          << "press I8";
    QTest::addRow("Enter with nothing focused") << tk1 << "none"
                                                << "Enter"
                                                << "nothing";
    QTest::addRow("Ctrl+Enter") << start << "Label3"
                                << "Ctrl+Enter"
                                << "nothing";

    QTest::addRow("Alt+Right is not paging") << az1 << "Label4"
                                             << "Alt+Right"
                                             << "nothing";

    QTest::addRow("Escape") << tk2 << "I2"
                            << "Escape"
                            << "nothing";
    QTest::addRow("Escape on Exit") << start << "Label6"
                                    << "Escape"
                                    << "nothing";
    QTest::addRow("Alt+F4 is the desktop's") << tk1 << "Label6"
                                             << "Alt+F4"
                                             << "nothing";
    QTest::addRow("Ctrl+Q") << tk1 << "Label6"
                            << "Ctrl+Q"
                            << "nothing";
    QTest::addRow("Ctrl+W") << tk1 << "Label6"
                            << "Ctrl+W"
                            << "nothing";
    QTest::addRow("Q") << start << "Label6"
                       << "Q"
                       << "nothing";
    QTest::addRow("Down") << tk2 << "Label3"
                          << "Down"
                          << "nothing";
    QTest::addRow("Home") << tk2 << "I2"
                          << "Home"
                          << "nothing";
}

void TestKeyboard::whatEachKeyDoes()
{
    QFETCH(QStringList, clicks);
    QFETCH(QString, focused);
    QFETCH(QString, key);
    QFETCH(QString, action);
    const KeyStroke stroke = keysNamed(key).constFirst();
    const KeyAction done
        = keyAction(keyOf(stroke.key, stroke.modifiers, false), controlNamed(focused), stateAfter(clicks));
    QCOMPARE(described(done), action);
}

// In every state the table reaches and with the focus anywhere, Tab and
// Shift+Tab move it along the design's order, round at the ends, and the
// paging keys press the hand shown on their side, or do nothing.
void TestKeyboard::tabAndPagingInEveryState_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("action");
    const auto pressOrNothing = [](const QString& hand) {
        return hand.isEmpty() ? QStringLiteral("nothing") : QStringLiteral("press ") + hand;
    };
    for (const oracle::Reached& reached : oracle::reachableStates()) {
        const QStringList order = tabOrder(reached.state);
        const QString forward = pressOrNothing(handOn(reached.state, Side::Right));
        const QString back = pressOrNothing(handOn(reached.state, Side::Left));
        for (const QString& focused : QStringList { QStringLiteral("none") } + order) {
            const qsizetype at = order.indexOf(focused);
            const QString next = at < 0 ? order.first() : order[(at + 1) % order.size()];
            const QString previous = at < 0 ? order.last() : order[(at + order.size() - 1) % order.size()];
            const QList<std::pair<const char*, QString>> keys { { "Tab", QStringLiteral("focus ") + next },
                { "Shift+Tab", QStringLiteral("focus ") + previous }, { "Right", forward }, { "PageDown", forward },
                { "Left", back }, { "PageUp", back } };
            for (const auto& [key, action] : keys) {
                QTest::addRow("%s, %s focused: %s", qPrintable(pageName(reached.state)), qPrintable(focused), key)
                    << reached.clicks << focused << QString::fromLatin1(key) << action;
            }
        }
    }
}

// Holding Tab runs through the controls; holding Enter or a paging key
// presses once.
void TestKeyboard::heldKeys()
{
    QCOMPARE(keyOf(Qt::Key_Tab, {}, true), Key::Tab);
    QCOMPARE(keyOf(Qt::Key_Backtab, Qt::ShiftModifier, true), Key::Backtab);
    for (Qt::Key key : { Qt::Key_Return, Qt::Key_Space, Qt::Key_PageDown, Qt::Key_Right, Qt::Key_Left })
        QCOMPARE(keyOf(key, {}, true), Key::Other);
}

void TestKeyboard::focusAfterAHandIsHidden_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QString>("pressed");
    QTest::addColumn<QString>("after");
    // Every press but Exit's, in every state, with the focus on each control.
    for (const oracle::Reached& reached : oracle::reachableStates()) {
        const QStringList order = tabOrder(reached.state);
        for (const QString& pressed : order) {
            const std::optional<oracle::State> next = oracle::after(reached.state, pressed);
            if (!next)
                continue;
            for (const QString& focused : order) {
                const QString after = focusAfterPress(focused, *next);
                QTest::addRow("%s, %s focused, %s pressed", qPrintable(pageName(reached.state)), qPrintable(focused),
                    qPrintable(pressed))
                    << reached.clicks << focused << pressed << after;
            }
        }
    }
}

// The focus goes to the hand the new page shows on the same side, else to
// its other hand, else to the chapter's entry; an entry keeps it.
void TestKeyboard::focusAfterAHandIsHidden()
{
    QFETCH(QStringList, clicks);
    QFETCH(QString, focused);
    QFETCH(QString, pressed);
    QFETCH(QString, after);
    const ViewState state = stateAfter(clicks + QStringList { pressed });
    QCOMPARE(nameOfControl(focusAfter(*controlNamed(focused), state)), after);
}

// Every state the table reaches, by keys alone, worked out from the design's
// rules and the transition table: to a control by the shorter way round with
// Tab or Shift+Tab and then Enter or Space, or to a hand by a paging key of
// its side (Page Down and Right, Page Up and Left in turn). The focus then is
// where the rules put it.
void TestKeyboard::everyStateByKeys_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("focused");
    // Each state the table reaches by its shortest clicks, and each state
    // with a back hand once more with that hand pressed, so that the keys
    // go back too.
    QList<QStringList> walks;
    for (const oracle::Reached& reached : oracle::reachableStates()) {
        walks.append(reached.clicks);
        if (const QString back = handOn(reached.state, Side::Left); !back.isEmpty())
            walks.append(reached.clicks + QStringList { back });
    }
    for (qsizetype walk = 0; walk < walks.size(); ++walk) {
        const oracle::Reached reached { walks[walk], {} };
        oracle::State state;
        QString focus = QStringLiteral("none");
        QStringList keys;
        // Every other walk presses by Space rather than Enter, and reaches
        // the hands by Tab rather than by the paging keys.
        const bool alternate = walk % 2 == 1;
        for (qsizetype n = 0; n < reached.clicks.size(); ++n) {
            const QString& click = reached.clicks[n];
            if (oracle::isArrow(click) && !alternate) {
                const bool forward = sideOf(*arrowNamed(click.toStdString())) == Side::Right;
                keys.append(forward ? (n % 2 ? "Right" : "PageDown") : (n % 2 ? "Left" : "PageUp"));
            } else {
                const QStringList order = tabOrder(state);
                const qsizetype from = order.indexOf(focus);
                const qsizetype to = order.indexOf(click);
                const qsizetype size = order.size();
                const qsizetype ahead = from < 0 ? to + 1 : (to - from + size) % size;
                const qsizetype behind = from < 0 ? size - to : (from - to + size) % size;
                for (qsizetype i = 0; i < std::min(ahead, behind); ++i)
                    keys.append(ahead <= behind ? "Tab" : "Shift+Tab");
                keys.append(alternate ? "Space" : "Enter");
                focus = click;
            }
            const oracle::State next = *oracle::after(state, click);
            focus = focusAfterPress(focus, next);
            state = next;
        }
        QTest::addRow("%s by %s", qPrintable(pageName(state)), qPrintable(keys.join(u' ')))
            << reached.clicks << keys.join(u' ') << focus;
    }
}

// Keys alone lead to every state, and the window then shows exactly what
// the same clicks show, but for the focus mark on the focused control.
void TestKeyboard::everyStateByKeys()
{
    QFETCH(QStringList, clicks);
    QFETCH(QString, keys);
    QFETCH(QString, focused);

    OwnWindow clicked(m_fixture.images());
    QVERIFY(clicked.exposed());
    WindowFixture::clickNames(clicked.window, clicks);
    m_fixture.window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&m_fixture.window()));

    type(keys);
    MainWindow& window = m_fixture.window();
    QCOMPARE(m_fixture.controller().state(), clicked.controller.state());
    QCOMPARE(nameOfControl(window.focusedControl()), focused);
    if (auto* shown = window.focusWidget(); shown && shown != &window)
        QVERIFY(shown->isVisible());

    QImage byKeys = m_fixture.grab();
    QImage byClicks = clicked.window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (const std::optional<FocusableControl> control = window.focusedControl()) {
        // The mark is in the control's cell, and only there.
        const QRect cell = cellOf(window.findChild<QWidget*>(nameOfControl(control)));
        QVERIFY(!cell.isEmpty());
        QVERIFY(byKeys.copy(cell) != byClicks.copy(cell));
        for (QImage* image : { &byKeys, &byClicks }) {
            QPainter painter(image);
            painter.fillRect(cell, Qt::magenta);
        }
    }
    QCOMPARE(byKeys, byClicks);
}

void TestKeyboard::keysInTheWindow_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("clicked"); // after the keys, or empty
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("focused");
    QTest::addRow("Enter keeps the focus on the entry") << "Tab Tab Tab Tab Enter"
                                                        << ""
                                                        << "Tk1"
                                                        << "Label3";
    QTest::addRow("the entry again, nothing changes") << "Tab Tab Tab Tab Enter Enter"
                                                      << ""
                                                      << "Tk1"
                                                      << "Label3";
    QTest::addRow("hand hidden, same side") << "Tab Tab Tab Tab Enter Shift+Tab Shift+Tab Shift+Tab Shift+Tab Enter"
                                            << ""
                                            << "Tk2"
                                            << "I2";
    QTest::addRow("Escape on a page") << "Tab Tab Tab Tab Tab Enter Escape"
                                      << ""
                                      << "Az1"
                                      << "Label4";
    QTest::addRow("paging leaves an entry focused") << "Tab Tab Tab Tab Tab Enter PageDown PageDown"
                                                    << ""
                                                    << "Az3"
                                                    << "Label4";
    QTest::addRow("paging moves the focus off a hidden hand") << "Tab Tab Tab Tab Tab Enter Tab Tab Tab Right"
                                                              << ""
                                                              << "Az2"
                                                              << "I6";
    QTest::addRow("back hand hidden by Page Down") << "Tab Tab Tab Tab Enter Right Tab Tab Tab Tab PageDown"
                                                   << ""
                                                   << "Tk3"
                                                   << "I4";
    QTest::addRow("no hand left: the chapter's entry") << "Tab Tab Tab Tab Tab Enter PageDown Tab Tab Tab Tab"
                                                       << "Label1"
                                                       << "Vlas"
                                                       << "Label1";
    QTest::addRow("a click on the focused hand") << "Tab Tab Tab Tab Enter Tab Tab Tab Tab"
                                                 << "I1"
                                                 << "Tk2"
                                                 << "I2";
}

// Key by key through the window, and a click at the end: where the focus
// ends up, and the page.
void TestKeyboard::keysInTheWindow()
{
    QFETCH(QString, keys);
    QFETCH(QString, clicked);
    QFETCH(QString, page);
    QFETCH(QString, focused);
    type(keys);
    if (!clicked.isEmpty())
        m_fixture.clickNames({ clicked });
    const ViewState& state = m_fixture.controller().state();
    QVERIFY(state.page);
    QCOMPARE(toQString(nameOf(*state.page)), page);
    QCOMPARE(nameOfControl(m_fixture.window().focusedControl()), focused);
    QVERIFY(m_fixture.window().focusWidget()->isVisible());
}

// The mark appears when a key moves the focus and goes with the next click,
// wherever it falls; a user who only clicks never sees it, nor a focus that
// Qt gives a control when the window is activated.
void TestKeyboard::focusMarkOnlyAfterAKey()
{
    MainWindow& window = m_fixture.window();
    const QImage untouched = m_fixture.grab();
    QCOMPARE(window.focusedControl(), std::nullopt);

    type("Tab Tab Tab Tab");
    const QRect cell = cellOf(window.entry(EntryId::Label3));
    QImage marked = m_fixture.grab();
    QVERIFY(marked.copy(cell) != untouched.copy(cell));
    // One pixel wide along the inside of the cell, in the highlight colour,
    // nothing else changed.
    const QRgb highlight = window.palette().color(QPalette::Highlight).rgb();
    for (const QPoint& corner : { cell.topLeft(), cell.topRight(), cell.bottomLeft(), cell.bottomRight() })
        QCOMPARE(marked.pixel(corner), highlight);
    QCOMPARE(marked.copy(cell.adjusted(1, 1, -1, -1)), untouched.copy(cell.adjusted(1, 1, -1, -1)));
    {
        QPainter painter(&marked);
        painter.fillRect(cell, Qt::magenta);
        QImage covered = untouched;
        QPainter coveredPainter(&covered);
        coveredPainter.fillRect(cell, Qt::magenta);
        coveredPainter.end();
        painter.end();
        QCOMPARE(marked, covered);
    }

    // A click on the background: the mark goes, the focus stays.
    m_fixture.clickAt(QPoint(600, 150));
    QCOMPARE(m_fixture.grab(), untouched);
    QCOMPARE(window.focusedControl(), std::optional<FocusableControl>(EntryId::Label3));

    // Enter presses the focused entry without showing the mark again; the
    // next Tab shows it.
    type("Enter");
    QCOMPARE(m_fixture.controller().state().page, std::optional(PageId::Tk1));
    const QImage afterEnter = m_fixture.grab();
    m_fixture.clickAt(QPoint(600, 150));
    QCOMPARE(m_fixture.grab(), afterEnter);
    type("Tab");
    const QRect next = cellOf(window.entry(EntryId::Label4));
    QVERIFY(m_fixture.grab().copy(next) != afterEnter.copy(next));

    // A click on a control does not take the focus, and the mark goes.
    m_fixture.clickNames({ "I1" });
    QCOMPARE(m_fixture.grab().copy(next), afterEnter.copy(next));
    QCOMPARE(window.focusedControl(), std::optional<FocusableControl>(EntryId::Label4));
}

// Only Exit ends the program by a key, with the status of a click on it.
void TestKeyboard::noKeyEndsTheProgram()
{
    MainWindow& window = m_fixture.window();
    type("Escape Ctrl+W Ctrl+Q Q Tab Escape Shift+Tab Escape");
    QVERIFY(window.isVisible());
    QCOMPARE(nameOfControl(window.focusedControl()), QStringLiteral("Label6"));
    // A key the window has no use for is left to the platform.
    QKeyEvent altF4(QEvent::KeyPress, Qt::Key_F4, Qt::AltModifier);
    QCoreApplication::sendEvent(&window, &altF4);
    QVERIFY(!altF4.isAccepted());
    QKeyEvent held(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(window.focusWidget(), &held);
    QVERIFY(window.isVisible());
    type("Enter");
    QVERIFY(!window.isVisible());
    QCOMPARE(m_fixture.controller().state(), ViewState {});
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
