#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
# SPDX-License-Identifier: GPL-3.0-or-later

"""Prints the text on the X clipboard (the CLIPBOARD selection, as UTF-8),
or fails when nobody holds it or it has no text within five seconds.

Wine hands what a Windows program puts on its clipboard to the X clipboard,
so the tests read a message box, which copies its whole text on Ctrl+C, here."""
import sys
import time

from Xlib import X, display


def main():
    connection = display.Display()
    clipboard = connection.intern_atom("CLIPBOARD")
    utf8 = connection.intern_atom("UTF8_STRING")
    into = connection.intern_atom("QUELVARA_CLIPBOARD")
    if connection.get_selection_owner(clipboard) == X.NONE:
        sys.exit("clipboard.py: nobody holds the clipboard")
    window = connection.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
    window.convert_selection(clipboard, utf8, into, X.CurrentTime)
    connection.flush()
    deadline = time.monotonic() + 5
    while time.monotonic() < deadline:
        while connection.pending_events():
            event = connection.next_event()
            if event.type != X.SelectionNotify:
                continue
            if event.property == X.NONE:
                sys.exit("clipboard.py: the clipboard has no text")
            reply = window.get_full_property(into, X.AnyPropertyType)
            data = reply.value if reply else b""
            sys.stdout.write(data.decode("utf-8") if isinstance(data, bytes) else str(data))
            return
        time.sleep(0.02)
    sys.exit("clipboard.py: the clipboard's owner did not answer")


if __name__ == "__main__":
    main()
