#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
# SPDX-License-Identifier: GPL-3.0-or-later

"""Uses the running program as a screen reader does, through the desktop's
accessibility bus: reads the tree, presses every menu entry and every arrow,
and after each press reads the page area's name and text and compares them
with what the page sources say (a file per page, its title on the first line
and its text after, given as arguments NAME=FILE). Each press must announce
the new page with one name and one description change event of the page
area. Hidden arrows stay in the tree but must be neither shown nor
pressable. Ends with Exit.

The entries and the walk come from the tables, as quelvara-tour-plan prints
them (the first argument: a file of its output)."""
import sys
import time

import pyatspi
from gi.repository import GLib

# A screen reader calls a hand by where it leads.
ARROW_NAMES = {"right": "Ďalej", "left": "Späť"}

# What a screen reader calls each control: an entry by its caption.
names = {}
menu = set()
walk = []
with open(sys.argv[1], encoding="utf-8") as file:
    for line in file:
        kind, *fields = line.rstrip("\n").split("\t")
        if kind == "entry":
            names[fields[0]] = fields[1]
            menu.add(fields[1])
        elif kind == "arrow":
            names[fields[0]] = ARROW_NAMES[fields[1]]
        elif kind == "step":
            control, page, sides = fields
            arrows = [] if sides == "-" else [ARROW_NAMES[side] for side in sides.split(",")]
            walk.append((names[control], page, arrows))

expected = {}
for argument in sys.argv[2:]:
    name, path = argument.split("=", 1)
    with open(path, encoding="utf-8") as file:
        title, text = file.read().rstrip("\n").split("\n", 1)
    expected[name] = (title, text)

announced = []
failures = []


def fail(message):
    failures.append(message)
    print("screenreader: FAIL:", message, file=sys.stderr)


def find_application():
    desktop = pyatspi.Registry.getDesktop(0)
    for _ in range(100):
        for app in desktop:
            if app is not None and app.name.lower() == "quelvara":
                return app
        time.sleep(0.1)
    return None


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def pressable(node):
    try:
        return node.queryAction().nActions > 0
    except NotImplementedError:
        return False


def buttons(app):
    """The buttons a screen reader offers: those shown. A hidden arrow stays in the tree, but neither shown nor
    pressable."""
    found = {}
    for node in descendants(app):
        if node.getRole() != pyatspi.ROLE_PUSH_BUTTON:
            continue
        if showing(node):
            found[node.name] = node
        elif pressable(node):
            fail(f"the hidden button {node.name!r} can be pressed")
    return found


def page_area(app):
    """The page area is the one node that is no button and is named as a page is, or as the empty page area."""
    names = {title for title, _ in expected.values()} | {"Prázdna strana"}
    areas = [node for node in descendants(app) if node.getRole() != pyatspi.ROLE_PUSH_BUTTON and node.name in names]
    if len(areas) > 1:
        fail(f"{len(areas)} nodes are named as the page area")
    return areas[0] if areas else None


def on_event(event):
    if event.type.startswith("object:property-change:accessible-name") or event.type.startswith(
        "object:property-change:accessible-description"
    ):
        announced.append((event.type, event.source))


def press(app, name):
    button = buttons(app).get(name)
    if button is None:
        fail(f"no button named {name!r}; the buttons are {sorted(buttons(app))}")
        return
    button.queryAction().doAction(0)


def arrived(app, page, arrows):
    """Whether the page area shows page with its arrows and both its announcements have come."""
    area = page_area(app)
    if area is None or area.name != expected[page][0]:
        return False
    if sorted(child.name for child in area if child is not None and showing(child)) != sorted(arrows):
        return False
    return all(any(what in kind and source == area for kind, source in announced)
               for what in ("accessible-name", "accessible-description"))


# A check waits until its page has arrived, then SETTLE seconds more for any
# further announcement, which would be one too many; at most LIMIT seconds
# after the press. On a busy machine the events of a press come later than
# any fixed pause between press and check.
SETTLE = 0.4
LIMIT = 15


def check_page(app, page, arrows):
    area = page_area(app)
    if area is None:
        fail("no page area in the tree")
        return
    title, text = expected[page]
    if area.name != title:
        fail(f"the page area is named {area.name!r}, expected {title!r}")
    if area.description != text:
        fail(f"the page area reads {area.description!r}, expected {text!r}")
    names = sorted(child.name for child in area if child is not None and showing(child))
    if names != sorted(arrows):
        fail(f"on {page} the arrows in the tree are {names}, expected {sorted(arrows)}")
    # One name change and one description change of the page area, not more.
    for what in ("accessible-name", "accessible-description"):
        seen = [kind for kind, source in announced if what in kind and source == area]
        if len(seen) != 1:
            fail(f"showing {page} was announced with {len(seen)} {what} changes, expected one (events seen: "
                 f"{[kind for kind, _ in announced]})")
    announced.clear()


def main():
    app = find_application()
    if app is None:
        sys.exit("screenreader: the program is not on the accessibility bus")
    captions = set(buttons(app))
    if captions != menu:
        fail(f"the buttons are {sorted(captions)}, expected the menu's entries {sorted(menu)}")
    # Nothing but the page area, the entries and the arrows: no decoration.
    area = page_area(app)
    window = area.parent if area is not None else None
    for node in descendants(app):
        if node.getRole() not in (pyatspi.ROLE_PUSH_BUTTON,) and node not in (area, window):
            fail(f"an unexpected {node.getRoleName()} {node.name!r} is in the tree")

    pyatspi.Registry.registerEventListener(on_event, "object:property-change")
    # As a screen reader does: without a listener for state changes the
    # program sends none, and what this side keeps of the arrows' states
    # would go stale.
    pyatspi.Registry.registerEventListener(on_event, "object:state-changed")
    steps = []
    for button, page, arrows in walk:
        steps.append((None, lambda button=button: press(app, button)))
        steps.append(((page, arrows), lambda page=page, arrows=arrows: check_page(app, page, arrows)))
    steps.append((None, lambda: press(app, names["Label6"])))
    steps.append((None, lambda: pyatspi.Registry.stop()))
    waiting = {"since": time.monotonic(), "arrived": None}

    def next_step():
        awaited, step = steps[0]
        now = time.monotonic()
        if awaited is not None:
            if waiting["arrived"] is None and arrived(app, *awaited):
                waiting["arrived"] = now
            settled = waiting["arrived"] is not None and now - waiting["arrived"] >= SETTLE
            if not settled and now - waiting["since"] < LIMIT:
                return True
        step()
        steps.pop(0)
        waiting["since"] = time.monotonic()
        waiting["arrived"] = None
        return bool(steps)

    GLib.timeout_add(100, next_step)
    pyatspi.Registry.start()
    if failures:
        sys.exit(1)
    print(f"screenreader: {len(walk)} presses; every page read as its source says")


if __name__ == "__main__":
    main()
