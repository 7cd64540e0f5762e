// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The navigation controller against the presentation's transition table,
// written once by hand in control and page names (tests/support/
// transitions.tsv). The table must name every control of the program's
// lists; every state it reaches is visited, every control that can be
// clicked there is clicked, through its named operation where the design
// names one, through the click on the control and through the dispatcher by
// name, and the result must be the table's.
#include "navigation.h"
#include "navigationoracle.h"
#include "qtstring.h"

#include <QTest>

#include <map>
#include <random>

using namespace quelvara;
using oracle::State;

namespace {

State describeState(const ViewState& state)
{
    State actual;
    if (state.page)
        actual.page = toQString(nameOf(*state.page));
    for (ArrowId arrow : AllArrows) {
        if (state.isVisible(arrow))
            actual.arrows.append(toQString(nameOf(arrow)));
    }
    if (state.selectedEntry)
        actual.selected = toQString(nameOf(*state.selectedEntry));
    return actual;
}

QString describe(const ViewState& state) { return describeState(state).describe(); }

// The selected entry is drawn at 11 pt in the system's highlight-text colour,
// every other entry at 12 pt in red.
void compareStyles(const ViewState& state, const QString& selected)
{
    for (EntryId entry : AllEntries) {
        const bool isSelected = QLatin1String(nameOf(entry).data()) == selected;
        const EntryStyle style = state.styleOf(entry);
        QCOMPARE(style.pointSize, isSelected ? 11 : 12);
        QCOMPARE(style.textColour, isSelected ? ColourWord { 0x8000000E } : ColourWord { 0x000000FF });
    }
}

// The click operations the design names, one per control.
const std::map<QString, void (NavigationController::*)()>& namedOperations()
{
    static const std::map<QString, void (NavigationController::*)()> operations {
        { QStringLiteral("Label1"), &NavigationController::Label1_Click },
        { QStringLiteral("Label2"), &NavigationController::Label2_Click },
        { QStringLiteral("Label3"), &NavigationController::Label3_Click },
        { QStringLiteral("Label4"), &NavigationController::Label4_Click },
        { QStringLiteral("Label5"), &NavigationController::Label5_Click },
        { QStringLiteral("Label7"), &NavigationController::Label7_Click },
        { QStringLiteral("I1"), &NavigationController::I1_Click },
        { QStringLiteral("I2"), &NavigationController::I2_Click },
        { QStringLiteral("I3"), &NavigationController::I3_Click },
        { QStringLiteral("I4"), &NavigationController::I4_Click },
        { QStringLiteral("I5"), &NavigationController::I5_Click },
        { QStringLiteral("I6"), &NavigationController::I6_Click },
        { QStringLiteral("I7"), &NavigationController::I7_Click },
        { QStringLiteral("I8"), &NavigationController::I8_Click },
    };
    return operations;
}

// Clicks a control through its named operation (Exit included) where it has
// one, otherwise through the click on the control; returns whether the
// program is asked to end.
bool clickByOperation(NavigationController& controller, const QString& name)
{
    if (name == u"Label6") {
        [[maybe_unused]] const EndRequest request = controller.Label6_Click();
        return true;
    }
    if (const auto named = namedOperations().find(name); named != namedOperations().end()) {
        (controller.*named->second)();
        return false;
    }
    if (const auto arrow = arrowNamed(name.toStdString()))
        return controller.click(*arrow) == ClickOutcome::EndRequested;
    const auto entry = entryNamed(name.toStdString());
    if (!entry)
        qFatal("%s names no control", qPrintable(name));
    return controller.click(*entry) == ClickOutcome::EndRequested;
}

ClickOutcome expectedOutcome(const QString& name)
{
    const oracle::Transition* row = oracle::rowOf(name);
    if (!row)
        return ClickOutcome::NothingHandled;
    if (row->page.isEmpty())
        return ClickOutcome::EndRequested;
    return row->isEntry() ? ClickOutcome::EntryChosen : ClickOutcome::ArrowFollowed;
}

} // namespace

class TestNavigation : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tableNamesEveryControlAndPage();
    void everyClickInEveryState_data();
    void everyClickInEveryState();
    void sequences_data();
    void sequences();
    void unknownNamesChangeNothing_data();
    void unknownNamesChangeNothing();
    void seededRandomWalk();
};

// The table and the program's lists name the same controls, each control
// once, and the table reaches every page of the list: a control or a page
// added to the program and not to the table fails here, before the table's
// walks below could pass without it.
void TestNavigation::tableNamesEveryControlAndPage()
{
    QStringList listed;
    for (EntryId entry : AllEntries)
        listed.append(toQString(nameOf(entry)));
    for (ArrowId arrow : AllArrows)
        listed.append(toQString(nameOf(arrow)));
    QStringList inTable;
    for (const oracle::Transition& row : oracle::transitions())
        inTable.append(row.click);
    QCOMPARE(inTable.size(), QSet<QString>(inTable.begin(), inTable.end()).size());
    listed.sort();
    inTable.sort();
    QCOMPARE(inTable, listed);
    for (const oracle::Transition& row : oracle::transitions()) {
        QCOMPARE(entryNamed(row.click.toStdString()).has_value(), row.isEntry());
        QCOMPARE(arrowNamed(row.click.toStdString()).has_value(), !row.isEntry());
    }

    QStringList reached;
    for (const oracle::Reached& state : oracle::reachableStates())
        reached.append(state.state.page.isEmpty() ? QStringLiteral("start") : state.state.page);
    QStringList pages { QStringLiteral("start") };
    for (PageId page : AllPages)
        pages.append(toQString(nameOf(page)));
    // Each page is reached in one state only: from its chapter's entry.
    QCOMPARE(reached.size(), pages.size());
    reached.sort();
    pages.sort();
    QCOMPARE(reached, pages);
}

// Every state the table can reach from the start, with the clicks that reach
// it, times every control that can be clicked there.
void TestNavigation::everyClickInEveryState_data()
{
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("click");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<bool>("ends");

    for (const oracle::Reached& from : oracle::reachableStates()) {
        const State& state = from.state;
        const QString where = state.page.isEmpty() ? QStringLiteral("start")
                                                   : QStringLiteral("%1 (%2)").arg(state.page, state.selected);
        for (const QString& click : oracle::clickableIn(state)) {
            const std::optional<State> next = oracle::after(state, click);
            const State shown = next.value_or(state);
            QTest::addRow("%s on %s", qPrintable(click), qPrintable(where))
                << from.clicks << state.describe() << click << shown.describe() << shown.selected << !next.has_value();
        }
    }
}

void TestNavigation::everyClickInEveryState()
{
    QFETCH(QStringList, path);
    QFETCH(QString, before);
    QFETCH(QString, click);
    QFETCH(QString, expected);
    QFETCH(QString, selected);
    QFETCH(bool, ends);

    NavigationController byOperation;
    NavigationController byName;
    for (const QString& step : path) {
        QVERIFY(!clickByOperation(byOperation, step));
        QCOMPARE(byName.click(step.toStdString()), expectedOutcome(step));
    }
    QCOMPARE(describe(byOperation.state()), before);
    QCOMPARE(describe(byName.state()), before);

    QCOMPARE(clickByOperation(byOperation, click), ends);
    QCOMPARE(byName.click(click.toStdString()), expectedOutcome(click));
    QCOMPARE(describe(byOperation.state()), expected);
    QCOMPARE(describe(byName.state()), expected);
    compareStyles(byOperation.state(), selected);
    compareStyles(byName.state(), selected);
}

// Sequences worth following step by step: "page/selected entry" after each
// click, then the arrows left visible.
void TestNavigation::sequences_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("arrows");

    QTest::addRow("Label3 on Tk3 restarts the pressure chapter")
        << QStringList { "Label3", "I1", "I2", "Label3" }
        << QStringList { "Tk1/Label3", "Tk2/Label3", "Tk3/Label3", "Tk1/Label3" } << "I1";
    QTest::addRow("Label4 on Az2 restarts the Archimedes chapter")
        << QStringList { "Label4", "I5", "Label4" } << QStringList { "Az1/Label4", "Az2/Label4", "Az1/Label4" } << "I5";
    QTest::addRow("the same entry twice")
        << QStringList { "Label2", "Label2" } << QStringList { "Hd/Label2", "Hd/Label2" } << "";
    QTest::addRow("Label7 then Label1 moves the selection")
        << QStringList { "Label7", "Label1" } << QStringList { "Apl/Label7", "Vlas/Label1" } << "";
    QTest::addRow("through the pressure chapter and back")
        << QStringList { "Label3", "I1", "I2", "I4", "I3" }
        << QStringList { "Tk1/Label3", "Tk2/Label3", "Tk3/Label3", "Tk2/Label3", "Tk1/Label3" } << "I1";
    QTest::addRow("Label2 on Az3 hides I8")
        << QStringList { "Label4", "I5", "I6", "Label2" }
        << QStringList { "Az1/Label4", "Az2/Label4", "Az3/Label4", "Hd/Label2" } << "";
    QTest::addRow("Exit in the start state shows no page")
        << QStringList { "Label6" } << QStringList { "none/none" } << "";
}

void TestNavigation::sequences()
{
    QFETCH(QStringList, clicks);
    QFETCH(QStringList, steps);
    QFETCH(QString, arrows);

    NavigationController controller;
    for (qsizetype i = 0; i < clicks.size(); ++i) {
        QCOMPARE(controller.click(clicks[i].toStdString()), expectedOutcome(clicks[i]));
        const ViewState& state = controller.state();
        const QString page = state.page ? toQString(nameOf(*state.page)) : QStringLiteral("none");
        const QString selected = state.selectedEntry ? toQString(nameOf(*state.selectedEntry)) : QStringLiteral("none");
        QCOMPARE(page + u'/' + selected, steps[i]);
        compareStyles(state, selected);
    }
    QStringList visible;
    for (ArrowId arrow : AllArrows) {
        if (controller.state().isVisible(arrow))
            visible.append(toQString(nameOf(arrow)));
    }
    QCOMPARE(visible.join(u' '), arrows);
}

void TestNavigation::unknownNamesChangeNothing_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("name");
    // Near misses, the entry and the arrow one past the last listed, and
    // names of other elements.
    const QStringList names { "", "label3", "LABEL3", "Label0", QStringLiteral("Label%1").arg(EntryCount + 1), "I0",
        QStringLiteral("I%1").arg(ArrowCount + 1), "i1", " I1", "I1 ", "Tk1", "Picture1", "Image1", "Line3",
        "Label3_Click" };
    const std::array<std::pair<const char*, QStringList>, 3> states { {
        { "start", {} },
        { "Tk2", { "Label3", "I1" } },
        { "Az3", { "Label4", "I5", "I6" } },
    } };
    for (const auto& [stateName, before] : states) {
        for (const QString& name : names)
            QTest::addRow("\"%s\" on %s", qPrintable(name), stateName) << before << name;
    }
}

void TestNavigation::unknownNamesChangeNothing()
{
    QFETCH(QStringList, before);
    QFETCH(QString, name);
    NavigationController controller;
    for (const QString& step : before)
        QVERIFY(controller.click(step.toStdString()) != ClickOutcome::NothingHandled);
    const ViewState unchanged = controller.state();
    QCOMPARE(controller.click(name.toStdString()), ClickOutcome::NothingHandled);
    QCOMPARE(controller.state(), unchanged);
}

// Long seeded walks over what a user can click, the controller and the table
// stepping side by side.
void TestNavigation::seededRandomWalk()
{
    const std::uint32_t seed = 20261211;
    std::mt19937 random(seed);
    for (int walk = 0; walk < 200; ++walk) {
        NavigationController controller;
        State reference;
        for (int step = 0; step < 40; ++step) {
            const QStringList clickable = oracle::clickableIn(reference);
            std::uniform_int_distribution<qsizetype> pick(0, clickable.size() - 1);
            const QString click = clickable[pick(random)];
            const ClickOutcome outcome = controller.click(click.toStdString());
            reference = oracle::after(reference, click).value_or(reference);
            const QByteArray where = "seed " + QByteArray::number(seed) + ", walk " + QByteArray::number(walk)
                + ", step " + QByteArray::number(step) + ", " + click.toLatin1();
            QVERIFY2(outcome == expectedOutcome(click), where.constData());
            QVERIFY2(describe(controller.state()) == reference.describe(),
                (where + ": " + describe(controller.state()).toUtf8()).constData());
        }
    }
}

QTEST_APPLESS_MAIN(TestNavigation)
#include "tst_navigation.moc"
