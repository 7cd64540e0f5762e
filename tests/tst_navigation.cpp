// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The navigation controller against the presentation's transition table
// (support/transitiontable.h). Every reachable state is visited, every
// control that can be clicked there is clicked, both through its named
// operation and through the dispatcher by name, and the result must be the
// table's.
#include "navigation.h"
#include "qtstring.h"
#include "support/transitiontable.h"

#include <QTest>

#include <map>
#include <random>

using namespace quelvara;

namespace {

const QStringList Entries { "Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7" };
const QStringList Arrows { "I1", "I2", "I3", "I4", "I5", "I6", "I7", "I8" };

// The state as the table describes it; empty strings mean none.
struct Expected {
    QString page;
    QStringList arrows;
    QString selected;

    QString describe() const
    {
        return QStringLiteral("page %1, arrows {%2}, selected %3")
            .arg(page.isEmpty() ? QStringLiteral("none") : page, arrows.join(u' '),
                selected.isEmpty() ? QStringLiteral("none") : selected);
    }
    bool operator==(const Expected&) const = default;
};

// The state after clicking a control that can be clicked in state; nothing
// for Exit, which ends the program.
std::optional<Expected> after(const Expected& state, const QString& click)
{
    for (const Transition& row : TransitionTable) {
        if (click != QLatin1String(row.click))
            continue;
        if (QLatin1String(row.page).isEmpty())
            return std::nullopt;
        Expected next;
        next.page = QString::fromLatin1(row.page);
        next.arrows = QString::fromLatin1(row.arrows).split(u' ', Qt::SkipEmptyParts);
        next.selected = QLatin1String(row.selected).isEmpty() ? state.selected : QString::fromLatin1(row.selected);
        return next;
    }
    return state;
}

// Menu entries can always be clicked; an arrow only while it is visible.
QStringList clickableIn(const Expected& state) { return Entries + state.arrows; }

QString describe(const ViewState& state)
{
    Expected actual;
    if (state.page)
        actual.page = toQString(nameOf(*state.page));
    for (ArrowId arrow : AllArrows) {
        if (state.isVisible(arrow))
            actual.arrows.append(toQString(nameOf(arrow)));
    }
    if (state.selectedEntry)
        actual.selected = toQString(nameOf(*state.selectedEntry));
    return actual.describe();
}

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

// Clicks a control through its named operation (Exit included) and returns
// whether the program is asked to end.
bool clickByOperation(NavigationController& controller, const QString& name)
{
    if (name == u"Label6") {
        [[maybe_unused]] const EndRequest request = controller.Label6_Click();
        return true;
    }
    (controller.*namedOperations().at(name))();
    return false;
}

ClickOutcome expectedOutcome(const QString& name)
{
    if (name == u"Label6")
        return ClickOutcome::EndRequested;
    return Arrows.contains(name) ? ClickOutcome::ArrowFollowed : ClickOutcome::EntryChosen;
}

} // namespace

class TestNavigation : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyClickInEveryState_data();
    void everyClickInEveryState();
    void sequences_data();
    void sequences();
    void unknownNamesChangeNothing_data();
    void unknownNamesChangeNothing();
    void seededRandomWalk();
};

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

    std::vector<std::pair<QStringList, Expected>> states { { {}, Expected {} } };
    for (std::size_t i = 0; i < states.size(); ++i) {
        const auto [path, state] = states[i];
        const QString where = state.page.isEmpty() ? QStringLiteral("start")
                                                   : QStringLiteral("%1 (%2)").arg(state.page, state.selected);
        for (const QString& click : clickableIn(state)) {
            const std::optional<Expected> next = after(state, click);
            const Expected shown = next.value_or(state);
            QTest::addRow("%s on %s", qPrintable(click), qPrintable(where))
                << path << state.describe() << click << shown.describe() << shown.selected << !next.has_value();
            const bool known
                = std::any_of(states.begin(), states.end(), [&](const auto& s) { return s.second == shown; });
            if (!known)
                states.push_back({ path + QStringList { click }, shown });
        }
    }
    // The start and the ten pages, each with its chapter's entry selected.
    if (states.size() != 11)
        qFatal("the transition table reaches %d states instead of 11", int(states.size()));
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
    const std::array names { "", "label3", "LABEL3", "Label0", "Label8", "I0", "I9", "i1", " I1", "I1 ", "Tk1", "Tk4",
        "Picture1", "Image1", "Line3", "Label3_Click" };
    const std::array<std::pair<const char*, QStringList>, 3> states { {
        { "start", {} },
        { "Tk2", { "Label3", "I1" } },
        { "Az3", { "Label4", "I5", "I6" } },
    } };
    for (const auto& [stateName, before] : states) {
        for (const char* name : names)
            QTest::addRow("\"%s\" on %s", name, stateName) << before << QString::fromLatin1(name);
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
        Expected reference;
        for (int step = 0; step < 40; ++step) {
            const QStringList clickable = clickableIn(reference);
            std::uniform_int_distribution<qsizetype> pick(0, clickable.size() - 1);
            const QString click = clickable[pick(random)];
            const ClickOutcome outcome = controller.click(click.toStdString());
            reference = after(reference, click).value_or(reference);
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
