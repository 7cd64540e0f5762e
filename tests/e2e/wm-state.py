#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Asks the window manager to add states to a window, as a user's menu would.

  wm-state.py WINDOW STATE...    (STATE: FULLSCREEN, MAXIMIZED_VERT, ...)
"""
import sys

from Xlib import X, display, protocol

screen = display.Display()
root = screen.screen().root
window = screen.create_resource_object("window", int(sys.argv[1], 0))
state = screen.intern_atom("_NET_WM_STATE")
names = [screen.intern_atom("_NET_WM_STATE_" + name) for name in sys.argv[2:]] + [0, 0]
# _NET_WM_STATE_ADD, up to two states, from a pager or a user's action.
event = protocol.event.ClientMessage(window=window, client_type=state, data=(32, [1, names[0], names[1], 2, 0]))
root.send_event(event, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
screen.sync()
