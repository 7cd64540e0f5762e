// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The hand-written transition table (tests/support/transitions.tsv), read
// for the tests and the tour plan, and the states it reaches. Everything here
// speaks in control and page names; nothing is taken from the program's
// tables, so the program can be checked against it.
#pragma once

#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#ifndef QUELVARA_TRANSITIONS
#error "QUELVARA_TRANSITIONS names the transition table"
#endif

namespace quelvara::oracle {

struct Transition {
    QString click;
    QString on; // empty for an entry
    QString page; // empty when the program ends
    QStringList arrows;
    QString selected; // empty: the selection stays

    bool isEntry() const { return on.isEmpty(); }
};

// The rows in the file's order; a malformed file stops the test.
inline const QList<Transition>& transitions()
{
    static const QList<Transition> rows = [] {
        QFile file(QStringLiteral(QUELVARA_TRANSITIONS));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            qFatal("%s: cannot be read", QUELVARA_TRANSITIONS);
        QList<Transition> read;
        auto none = [](const QString& field) { return field == u"-" ? QString() : field; };
        int number = 0;
        while (!file.atEnd()) {
            ++number;
            const QString line = QString::fromUtf8(file.readLine()).chopped(1);
            if (line.isEmpty() || line.startsWith(u'#'))
                continue;
            const QStringList fields = line.split(u'\t');
            if (fields.size() != 5 || fields.contains(QString()))
                qFatal("%s:%d: not five fields separated by tabs", QUELVARA_TRANSITIONS, number);
            read.append({ fields[0], none(fields[1]), fields[2] == u"end" ? QString() : fields[2],
                none(fields[3]).split(u' ', Qt::SkipEmptyParts), none(fields[4]) });
        }
        return read;
    }();
    return rows;
}

// A state as the table describes it; empty strings mean none.
struct State {
    QString page;
    QStringList arrows;
    QString selected;

    QString describe() const
    {
        return QStringLiteral("page %1, arrows {%2}, selected %3")
            .arg(page.isEmpty() ? QStringLiteral("none") : page, arrows.join(u' '),
                selected.isEmpty() ? QStringLiteral("none") : selected);
    }
    bool operator==(const State&) const = default;
};

inline const Transition* rowOf(const QString& click)
{
    for (const Transition& row : transitions()) {
        if (row.click == click)
            return &row;
    }
    return nullptr;
}

inline bool isArrow(const QString& click)
{
    const Transition* row = rowOf(click);
    return row && !row->isEntry();
}

// The entries, in the table's order.
inline QStringList entries()
{
    QStringList names;
    for (const Transition& row : transitions()) {
        if (row.isEntry())
            names.append(row.click);
    }
    return names;
}

// Menu entries can always be clicked; an arrow only while it is visible.
inline QStringList clickableIn(const State& state) { return entries() + state.arrows; }

// The state after clicking a control that can be clicked in state; nothing
// when the program ends. A name that is no control changes nothing.
inline std::optional<State> after(const State& state, const QString& click)
{
    const Transition* row = rowOf(click);
    if (!row)
        return state;
    if (row->page.isEmpty())
        return std::nullopt;
    return State { row->page, row->arrows, row->selected.isEmpty() ? state.selected : row->selected };
}

// Every state the table reaches from the start, each with the shortest
// clicks that lead there, the start first.
struct Reached {
    QStringList clicks;
    State state;
};

inline QList<Reached> reachableStates()
{
    QList<Reached> states { { {}, State {} } };
    for (qsizetype i = 0; i < states.size(); ++i) {
        const Reached from = states[i];
        for (const QString& click : clickableIn(from.state)) {
            const std::optional<State> next = after(from.state, click);
            if (next && std::none_of(states.begin(), states.end(), [&](const Reached& r) { return r.state == *next; }))
                states.append({ from.clicks + QStringList { click }, *next });
        }
    }
    return states;
}

} // namespace quelvara::oracle
