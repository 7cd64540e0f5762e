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
//   step CONTROL PAGE SIDES    a walk that takes every transition: each entry
//                              that opens a page, in the menu's order, then
//                              forward through its chapter and back again;
//                              SIDES are the sides of the arrows visible
//                              afterwards ("right,left", or "-" for none)
//
// Fields are separated by tabs.
#include "navigation.h"
#include "tables.h"
#include "windowlayout.h"

#include <cstdio>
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

std::string sidesOf(const ViewState& state)
{
    std::string sides;
    for (ArrowId arrow : AllArrows) {
        if (!state.isVisible(arrow))
            continue;
        if (!sides.empty())
            sides += ',';
        sides += sideName(sideOf(arrow));
    }
    return sides.empty() ? "-" : sides;
}

void printStep(std::string_view control, const ViewState& state)
{
    const std::string_view page = nameOf(*state.page);
    std::printf("step\t%.*s\t%.*s\t%s\n", int(control.size()), control.data(), int(page.size()), page.data(),
        sidesOf(state).c_str());
}

// The visible arrow on one side of the page shown, if any.
std::optional<ArrowId> arrowOn(const ViewState& state, Side side)
{
    for (ArrowId arrow : AllArrows) {
        if (state.isVisible(arrow) && sideOf(arrow) == side)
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
    for (const ArrowPlacement& row : Arrows) {
        const QRect visible = pixelRect(row).translated(pageArea.topLeft()) & pageArea;
        printAt(nameOf(row.arrow), visible);
    }

    for (const PictureRow& row : { Picture1, Picture2 }) {
        const QRect frame = pixelRect(row);
        std::printf("frame\t%.*s\t%d\t%d\t%d\t%d\t%d\n", int(row.name.size()), row.name.data(), frame.x(), frame.y(),
            frame.width(), frame.height(), FrameWidth);
    }

    NavigationController controller;
    for (EntryId entry : AllEntries) {
        if (controller.click(nameOf(entry)) != ClickOutcome::EntryChosen)
            continue;
        printStep(nameOf(entry), controller.state());
        for (Side side : { Side::Right, Side::Left }) {
            while (const auto arrow = arrowOn(controller.state(), side)) {
                (void)controller.click(nameOf(*arrow));
                printStep(nameOf(*arrow), controller.state());
            }
        }
    }
    return 0;
}
