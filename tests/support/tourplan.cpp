// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints, for the end-to-end scripts, what they need from the program's
// tables, so that no script types a page, an entry or a position again:
//
//   entry CONTROL CAPTION      each menu entry, in the menu's order
//   arrow CONTROL SIDE         each arrow and the side it sits on
//   at CONTROL X Y             the client-area point a click on the control
//                              aims at: the middle of its visible part
//   cell CONTROL X Y W H       the client-area rectangle of the control's
//                              visible part
//   frame PICTURE X Y W H B    the client-area rectangle of a framed picture
//                              box, whose sunken frame is B pixels wide
//   step CONTROL PAGE SIDES    a walk that takes every transition of the
//                              hand-written transition table (transitions.tsv
//                              beside this file): each entry that opens a
//                              page, in the table's order, then forward
//                              through its chapter and back again; PAGE is
//                              the page the table says is shown afterwards
//                              and SIDES the sides of the arrows it says are
//                              visible ("right,left", or "-" for none)
//   transition CLICK ON PAGE ARROWS SELECTED
//                              the hand-written transition table, row by
//                              row: "-" for an empty field
//
// Fields are separated by tabs.
#include "navigationoracle.h"
#include "qtstring.h"
#include "tables.h"
#include "windowlayout.h"

#include <cstdio>
#include <optional>
#include <string>

using namespace quelvara;

namespace {

void printAt(std::string_view control, const QRect& visible)
{
    const QPoint point = visible.center();
    std::printf("at\t%.*s\t%d\t%d\n", int(control.size()), control.data(), point.x(), point.y());
    std::printf("cell\t%.*s\t%d\t%d\t%d\t%d\n", int(control.size()), control.data(), visible.x(), visible.y(),
        visible.width(), visible.height());
}

const char* sideName(Side side) { return side == Side::Right ? "right" : "left"; }

Side sideOfArrow(const QString& name)
{
    const auto arrow = arrowNamed(name.toStdString());
    if (!arrow)
        qFatal("the transition table names an arrow the program does not have: %s", qPrintable(name));
    return sideOf(*arrow);
}

std::string sidesOf(const oracle::State& state)
{
    std::string sides;
    for (const QString& arrow : state.arrows) {
        if (!sides.empty())
            sides += ',';
        sides += sideName(sideOfArrow(arrow));
    }
    return sides.empty() ? "-" : sides;
}

void printStep(const QString& control, const oracle::State& state)
{
    std::printf("step\t%s\t%s\t%s\n", qPrintable(control), qPrintable(state.page), sidesOf(state).c_str());
}

// The visible arrow on one side of the page shown, if any.
std::optional<QString> arrowOn(const oracle::State& state, Side side)
{
    for (const QString& arrow : state.arrows) {
        if (sideOfArrow(arrow) == side)
            return arrow;
    }
    return std::nullopt;
}

} // namespace

int main()
{
    using namespace layout;
    for (const MenuRow& row : MenuTable) {
        const std::string_view name = nameOf(row.entry);
        std::printf("entry\t%.*s\t%.*s\n", int(name.size()), name.data(), int(row.caption.size()), row.caption.data());
    }
    for (const ArrowRow& row : ArrowTable)
        std::printf("arrow\t%.*s\t%s\n", int(nameOf(row.arrow).size()), nameOf(row.arrow).data(), sideName(row.side));
    for (const EntryRow& row : Entries)
        printAt(nameOf(row.entry), pixelRect(row));
    const QRect pageArea = pixelRect(Picture1).adjusted(FrameWidth, FrameWidth, -FrameWidth, -FrameWidth);
    for (ArrowId arrow : AllArrows) {
        const QRect visible = pixelRect(arrowPlacement(arrow)).translated(pageArea.topLeft()) & pageArea;
        printAt(nameOf(arrow), visible);
    }

    for (const PictureRow& row : { Picture1, Picture2 }) {
        const QRect frame = pixelRect(row);
        std::printf("frame\t%.*s\t%d\t%d\t%d\t%d\t%d\n", int(row.name.size()), row.name.data(), frame.x(), frame.y(),
            frame.width(), frame.height(), FrameWidth);
    }

    for (const oracle::Transition& row : oracle::transitions()) {
        auto field = [](const QString& text) { return text.isEmpty() ? QByteArray("-") : text.toUtf8(); };
        std::printf("transition\t%s\t%s\t%s\t%s\t%s\n", row.click.toUtf8().constData(), field(row.on).constData(),
            field(row.page).constData(), field(row.arrows.join(u' ')).constData(), field(row.selected).constData());
    }

    oracle::State state;
    for (const QString& entry : oracle::entries()) {
        const std::optional<oracle::State> opened = oracle::after(state, entry);
        if (!opened)
            continue;
        state = *opened;
        printStep(entry, state);
        for (Side side : { Side::Right, Side::Left }) {
            while (const auto arrow = arrowOn(state, side)) {
                state = *oracle::after(state, *arrow);
                printStep(*arrow, state);
            }
        }
    }
    return 0;
}
