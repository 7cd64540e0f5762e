// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader finds in the window, state by state, through Qt's
// accessibility layer, and that pressing through it does what a click does.
// That each new page is announced is checked over the real accessibility bus
// by e2e/screenreader.py: without a platform bridge Qt sends no events.
#include "colourresolver.h"
#include "pagesource.h"
#include "presentation.h"
#include "windowfixture.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QHelpEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

using namespace quelvara;
using namespace quelvara::testing;

namespace {

// Where each entry leads, top to bottom: the title of the page it opens, as
// the page's source gives it, and that Exit ends the program.
const QStringList EntryDescriptions { "O programe", "Vlastnosti kvapalín", "Statika kvapalín a tlak",
    "Tlak v kvapaline, prvá časť – tlaková sila", "Archimedov zákon, prvá časť – vztlaková sila",
    "Použitie statiky kvapalín – hydraulický lis", "Ukončí program" };

// The page's text straight from its source file in the repository.
PageSource sourceOf(PageId page)
{
    QFile file(QStringLiteral(QUELVARA_SOURCE_DIR "/assets/pages/%1.page").arg(toQString(nameOf(page))));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString error;
    return parsePageSource(QString::fromUtf8(file.readAll()), &error).value_or(PageSource {});
}

// The widgets that take the keyboard's focus, in order, by name. A screen
// reader is told of each (Qt sends it the focus event of the widget); that
// it is told of the page too, and speaks, is seen only over a real
// accessibility bus, by e2e/orca.py: without a platform bridge Qt sends no
// events.
class FocusChanges final : public QObject {
public:
    FocusChanges()
    {
        connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { m_names.append(now ? now->objectName() : QStringLiteral("none")); });
    }

    // The names of the widgets that took the focus since the last call.
    QStringList taken()
    {
        QStringList names;
        names.swap(m_names);
        return names;
    }

private:
    QStringList m_names;
};

void typeKeys(QWindow* window, const QString& keys)
{
    for (const QString& key : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (key == u"Tab")
            QTest::keyClick(window, Qt::Key_Tab);
        else if (key == u"Shift+Tab")
            QTest::keyClick(window, Qt::Key_Backtab, Qt::ShiftModifier);
        else if (key == u"Enter")
            QTest::keyClick(window, Qt::Key_Return);
        else if (key == u"PageDown")
            QTest::keyClick(window, Qt::Key_PageDown);
        else
            qFatal("no key named %s", qPrintable(key));
    }
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_fixture.loadPictures(); }
    void init()
    {
        m_fixture.openWindow();
        // As when a screen reader starts listening: the window then names
        // its parts.
        QAccessible::setActive(true);
    }
    void cleanup() { m_fixture.closeWindow(); }

    void treeInEveryState_data();
    void treeInEveryState();
    void pressingDoesWhatAClickDoes_data();
    void pressingDoesWhatAClickDoes();
    void newPageTakesFocusAsNewObject_data();
    void newPageTakesFocusAsNewObject();
    void keyboardFocusIsTheAccessibleFocus_data();
    void keyboardFocusIsTheAccessibleFocus();
    void accessibleCacheAsTheWindowExpects();
    void slovakQtTexts();
    void pageTextWaitsForAListener();
    void tooltipSaysWhereAnEntryLeads_data();
    void tooltipSaysWhereAnEntryLeads();

private:
    WindowFixture m_fixture;
};

void TestAccessibility::treeInEveryState_data()
{
    QTest::addColumn<QStringList>("clicks");
    for (const ClickPath& path : ReachableStates)
        QTest::addRow("%s", path.tag) << path.clicks;
}

// The tree shows the controller's state: the page area named and described
// from the page's own source, exactly the visible arrows shown and pressable,
// and the entries as buttons named by their captions.
void TestAccessibility::treeInEveryState()
{
    QFETCH(QStringList, clicks);
    m_fixture.clickNames(clicks);
    const MainWindow& shown = m_fixture.window();
    const ViewState& state = m_fixture.controller().state();

    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&m_fixture.window());
    QVERIFY(window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Quelvara"));
    QCOMPARE(window->childCount(), 1 + int(EntryCount));

    QAccessibleInterface* area = window->child(0);
    QCOMPARE(area->object(), shown.pageArea());
    QCOMPARE(area->parent()->object(), &shown);
    if (state.page) {
        const PageSource source = sourceOf(*state.page);
        QVERIFY(!source.title.isEmpty());
        QCOMPARE(area->text(QAccessible::Name), source.title);
        QCOMPARE(area->text(QAccessible::Description), spokenTextOf(source));
    } else {
        QCOMPARE(area->text(QAccessible::Name), QStringLiteral("Prázdna strana"));
        QCOMPARE(area->text(QAccessible::Description), QString());
    }

    // Each arrow is a button on the page area; a hidden one is neither shown
    // nor pressable.
    QCOMPARE(area->childCount(), int(ArrowCount));
    for (ArrowId arrow : AllArrows) {
        const QByteArray name = nameOf(arrow).data();
        QAccessibleInterface* button = QAccessible::queryAccessibleInterface(shown.arrow(arrow));
        QCOMPARE(button->role(), QAccessible::Button);
        QCOMPARE(button->parent()->object(), shown.pageArea());
        QVERIFY(area->indexOfChild(button) >= 0);
        QCOMPARE(button->text(QAccessible::Name),
            sideOf(arrow) == Side::Right ? QStringLiteral("Ďalej") : QStringLiteral("Späť"));
        const bool visible = state.isVisible(arrow);
        QVERIFY2(button->state().invisible == !visible, name);
        QVERIFY2(button->state().disabled == !visible, name);
        QVERIFY2(
            button->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()) == visible,
            name);
    }

    // The entries, top to bottom, each a button named by its caption and
    // described by where it leads.
    QStringList captions;
    QStringList descriptions;
    for (int i = 1; i < window->childCount(); ++i) {
        QAccessibleInterface* entry = window->child(i);
        QCOMPARE(entry->role(), QAccessible::Button);
        QCOMPARE(window->indexOfChild(entry), i);
        QVERIFY(!entry->state().invisible);
        QVERIFY(entry->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        captions.append(entry->text(QAccessible::Name));
        descriptions.append(entry->text(QAccessible::Description));
    }
    QCOMPARE(captions,
        (QStringList { "About ...", "Vlastnosti kvapalín", "Quelvara", "Tlak v kvapaline", "Archimedov zákon",
            "Aplikácia Quelvara...", "Exit" }));
    QCOMPARE(descriptions, EntryDescriptions);
}

void TestAccessibility::tooltipSaysWhereAnEntryLeads_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("tooltip");
    const QStringList topToBottom { "Label5", "Label1", "Label2", "Label3", "Label4", "Label7", "Label6" };
    for (qsizetype i = 0; i < topToBottom.size(); ++i)
        QTest::addRow("%s", qPrintable(topToBottom[i])) << topToBottom[i] << EntryDescriptions[i];
}

// The pointer resting on an entry shows where it leads, as a screen reader
// hears it.
void TestAccessibility::tooltipSaysWhereAnEntryLeads()
{
    QFETCH(QString, entry);
    QFETCH(QString, tooltip);
    QWidget* label = m_fixture.window().findChild<QWidget*>(entry);
    QVERIFY(label);
    const QPoint inside = label->rect().center();
    QHelpEvent rest(QEvent::ToolTip, inside, label->mapToGlobal(inside));
    QApplication::sendEvent(label, &rest);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), tooltip);
    QToolTip::hideText();
}

// Each transition of the table but Exit, from the first state where it can
// be clicked.
void TestAccessibility::pressingDoesWhatAClickDoes_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("pressed");
    const QList<oracle::Reached> states = oracle::reachableStates();
    for (const oracle::Transition& row : oracle::transitions()) {
        if (row.page.isEmpty())
            continue;
        for (const oracle::Reached& state : states) {
            if (oracle::clickableIn(state.state).contains(row.click)) {
                QTest::addRow("%s", qPrintable(row.click)) << state.clicks << row.click;
                break;
            }
        }
    }
}

// Pressing through the accessibility layer and clicking with the mouse leave
// two windows in the same state, down to every entry's look. The press is
// shown for a moment before it clicks.
void TestAccessibility::pressingDoesWhatAClickDoes()
{
    QFETCH(QStringList, before);
    QFETCH(QString, pressed);

    OwnWindow clicked(m_fixture.images());
    QVERIFY(clicked.exposed());
    WindowFixture::clickNames(clicked.window, before + QStringList { pressed });

    m_fixture.clickNames(before);
    MainWindow& window = m_fixture.window();
    QAccessibleInterface* control = QAccessible::queryAccessibleInterface(window.findChild<QWidget*>(pressed));
    control->actionInterface()->doAction(QAccessibleActionInterface::pressAction());

    QTRY_COMPARE(m_fixture.controller().state(), clicked.controller.state());
    QCOMPARE(window.pageArea()->picture(), &window.pageImage(*m_fixture.controller().state().page));
    for (ArrowId arrow : AllArrows)
        QCOMPARE(window.arrow(arrow)->isVisible(), clicked.window.arrow(arrow)->isVisible());
    for (EntryId entry : AllEntries) {
        QCOMPARE(window.entry(entry)->pointSize(), clicked.window.entry(entry)->pointSize());
        QCOMPARE(window.entry(entry)->textColour(), clicked.window.entry(entry)->textColour());
    }
}

void TestAccessibility::newPageTakesFocusAsNewObject_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<QString>("title"); // of the page shown, or empty when nothing changes
    QTest::addRow("entry from the start") << QStringList {} << "Label3"
                                          << "Tlak v kvapaline, prvá časť – tlaková sila";
    QTest::addRow("forward hand") << QStringList { "Label3" } << "I1"
                                  << "Tlak v kvapaline, druhá časť – tlak vyvolaný vonkajšou silou";
    QTest::addRow("second forward hand, focus already there")
        << QStringList { "Label3", "I1" } << "I2"
        << "Tlak v kvapaline, tretia časť – tlak vyvolaný tiažou kvapaliny";
    QTest::addRow("back hand") << QStringList { "Label4", "I5" } << "I7"
                               << "Archimedov zákon, prvá časť – vztlaková sila";
    QTest::addRow("entry back to its first page") << QStringList { "Label3", "I1" } << "Label3"
                                                  << "Tlak v kvapaline, prvá časť – tlaková sila";
    QTest::addRow("entry of the page shown") << QStringList { "Label1" } << "Label1"
                                             << "";
    QTest::addRow("entry of the page shown, after a hand") << QStringList { "Label4", "I5" } << "Label4"
                                                           << "Archimedov zákon, prvá časť – vztlaková sila";
    QTest::addRow("where a hidden hand would be") << QStringList { "Label2" } << "I1"
                                                  << "";
}

// A screen reader speaks what takes the focus, and not again while it keeps
// it. Every page shown therefore makes the page area a new accessible object
// (a new interface, so a new path on the accessibility bus), named after the
// page, and tells the screen reader that it has the focus; a click that
// leaves the page as it was does neither. The keyboard's focus stays where
// it was. That the screen reader speaks is checked with Orca itself by
// e2e/orca.py.
void TestAccessibility::newPageTakesFocusAsNewObject()
{
    QFETCH(QStringList, before);
    QFETCH(QString, clicked);
    QFETCH(QString, title);

    MainWindow& window = m_fixture.window();
    m_fixture.clickNames(before);
    QAccessibleInterface* area = QAccessible::queryAccessibleInterface(window.pageArea());
    const QAccessible::Id idBefore = QAccessible::uniqueId(area);
    const QString nameBefore = area->text(QAccessible::Name);
    const QWidget* focusBefore = window.focusWidget();

    // A hidden hand is not there: the click goes to where its visible part
    // would be.
    FocusChanges changes;
    auto* control = window.findChild<QWidget*>(clicked);
    const QRect hand(control->mapTo(&window, QPoint(0, 0)), control->size());
    m_fixture.clickAt(
        control->isVisible() ? WindowFixture::centreOf(control) : (hand & window.pageArea()->geometry()).center());

    area = QAccessible::queryAccessibleInterface(window.pageArea());
    QCOMPARE(window.focusWidget(), focusBefore);
    QCOMPARE(changes.taken(), QStringList {});
    if (title.isEmpty()) {
        QCOMPARE(QAccessible::uniqueId(area), idBefore);
        QCOMPARE(area->text(QAccessible::Name), nameBefore);
        return;
    }
    QVERIFY(QAccessible::uniqueId(area) != idBefore);
    QCOMPARE(area->text(QAccessible::Name), title);
    QCOMPARE(window.pageArea()->focusPolicy(), Qt::NoFocus);
}

void TestAccessibility::keyboardFocusIsTheAccessibleFocus_data()
{
    QTest::addColumn<QString>("before"); // keys
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("focused"); // what takes the focus, in order
    QTest::addColumn<bool>("newPage");
    QTest::addRow("Tab") << ""
                         << "Tab" << QStringList { "Label5" } << false;
    QTest::addRow("Tab, Tab") << ""
                              << "Tab Tab" << QStringList { "Label5", "Label1" } << false;
    QTest::addRow("Shift+Tab") << ""
                               << "Shift+Tab" << QStringList { "Label6" } << false;
    QTest::addRow("Enter on an entry: the page alone") << "Tab Tab Tab Tab"
                                                       << "Enter" << QStringList {} << true;
    QTest::addRow("Enter on the entry of the page shown") << "Tab Tab Tab Tab Enter"
                                                          << "Enter" << QStringList {} << false;
    QTest::addRow("Enter on a hand: the next hand, then the page") << "Tab Tab Tab Tab Enter Tab Tab Tab Tab"
                                                                   << "Enter" << QStringList { "I2" } << true;
    QTest::addRow("Enter on the last forward hand: the back hand, then the page")
        << "Tab Tab Tab Tab Enter Tab Tab Tab Tab Enter"
        << "Enter" << QStringList { "I4" } << true;
    QTest::addRow("Page Down from an entry: the page alone") << "Tab Tab Tab Tab Enter"
                                                             << "PageDown" << QStringList {} << true;
    QTest::addRow("Tab to a hand after a page")
        << "Tab Tab Tab Tab Enter"
        << "Tab Tab Tab Tab" << QStringList { "Label4", "Label7", "Label6", "I1" } << false;
}

// The control that has the keyboard's focus is the accessible focus, and
// the focus moves once for each move a key asks for: a control that keeps
// the focus through a press, or that takes it over from a hidden hand, is
// not given it twice; the page area shown anew never takes it (it is made
// a new object and announced as the focus instead, see above).
void TestAccessibility::keyboardFocusIsTheAccessibleFocus()
{
    QFETCH(QString, before);
    QFETCH(QString, keys);
    QFETCH(QStringList, focused);
    QFETCH(bool, newPage);
    MainWindow& window = m_fixture.window();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    typeKeys(window.windowHandle(), before);
    const QAccessible::Id page = QAccessible::uniqueId(QAccessible::queryAccessibleInterface(window.pageArea()));
    FocusChanges changes;
    typeKeys(window.windowHandle(), keys);
    QCOMPARE(changes.taken(), focused);
    QCOMPARE(QAccessible::uniqueId(QAccessible::queryAccessibleInterface(window.pageArea())) != page, newPage);
    QAccessibleInterface* control = QAccessible::queryAccessibleInterface(window.focusWidget());
    QVERIFY(control->state().focused);
    QVERIFY(control->state().focusable);
    QCOMPARE(control->role(), QAccessible::Button);
}

namespace {

// A page area that counts the listeners to its own destroyed signal.
class CountedPageArea final : public PictureView {
public:
    using PictureView::PictureView;
    int listeners() const { return receivers(SIGNAL(destroyed(QObject*))); }
};

} // namespace

// The page area is made a new accessible object for every page by deleting
// its interface (see newPageTakesFocusAsNewObject). That holds only while
// Qt then gives the next interface another id; and Qt's cache connects to
// the page area's destroyed signal for each interface it makes, which must
// not pile up, page after page, in a Qt that leaves the connection behind
// when the interface is deleted (6.4 and 6.8 do) or in one that does not.
void TestAccessibility::accessibleCacheAsTheWindowExpects()
{
    CountedPageArea pageArea(nullptr);
    QAccessibleInterface* first = QAccessible::queryAccessibleInterface(&pageArea);
    QVERIFY(first);
    QAccessible::Id before = QAccessible::uniqueId(first);
    QCOMPARE(pageArea.listeners(), 1);
    for (int page = 0; page < 5; ++page) {
        pageArea.setPageText(
            QStringLiteral("page %1").arg(page), QStringLiteral("text"), PictureView::Announce::AsNewPage);
        QAccessibleInterface* now = QAccessible::queryAccessibleInterface(&pageArea);
        QVERIFY(now);
        QVERIFY(QAccessible::uniqueId(now) != before);
        before = QAccessible::uniqueId(now);
        QCOMPARE(pageArea.listeners(), 1);
    }

    // The page area, after many pages, still tells the cache when it goes:
    // the connection of the interface in use is kept, and the interface
    // goes with the page area.
    const QStringList walk { "Label3", "I1", "I2", "I4", "I3", "Label4", "I5", "I6" };
    for (const QString& control : walk)
        m_fixture.clickNames({ control });
    QSignalSpy gone(m_fixture.window().pageArea(), &QObject::destroyed);
    const QAccessible::Id area
        = QAccessible::uniqueId(QAccessible::queryAccessibleInterface(m_fixture.window().pageArea()));
    m_fixture.closeWindow();
    QCOMPARE(gone.count(), 1);
    QCOMPARE(QAccessible::accessibleInterface(area), nullptr);
}

// With Qt's own Slovak translations installed, the texts Qt supplies are
// Slovak: the press action's name, which screen readers say.
void TestAccessibility::slovakQtTexts()
{
    QAccessibleInterface* entry = QAccessible::queryAccessibleInterface(m_fixture.window().entry(EntryId::Label1));
    const QString press = QAccessibleActionInterface::pressAction();
    QCOMPARE(entry->actionInterface()->localizedActionName(press), QStringLiteral("Press"));
    QVERIFY2(installQtTranslations(), "Qt's Slovak translations (qt6-translations-l10n) are needed");
    const QString slovak = entry->actionInterface()->localizedActionName(press);
    QVERIFY2(slovak != QStringLiteral("Press") && !slovak.isEmpty(), qPrintable(slovak));
}

// Without a screen reader listening, a page's text is neither read nor
// given to the page area; once one listens, the page area says what it
// shows, and each entry where it leads.
void TestAccessibility::pageTextWaitsForAListener()
{
    QAccessible::setActive(false);
    m_fixture.clickNames({ "Label2" });
    QAccessibleInterface* area = QAccessible::queryAccessibleInterface(m_fixture.window().pageArea());
    QVERIFY(area);
    QCOMPARE(area->text(QAccessible::Name), QStringLiteral("Prázdna strana"));
    QAccessible::setActive(true);
    area = QAccessible::queryAccessibleInterface(m_fixture.window().pageArea());
    QCOMPARE(area->text(QAccessible::Name), sourceOf(PageId::Hd).title);
    QVERIFY(!area->text(QAccessible::Description).isEmpty());
    QAccessibleInterface* entry = QAccessible::queryAccessibleInterface(m_fixture.window().entry(EntryId::Label2));
    QCOMPARE(entry->text(QAccessible::Description), sourceOf(PageId::Hd).title);
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
