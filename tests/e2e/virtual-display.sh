# SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the end-to-end scripts: a virtual X server of their own.
#
# start_virtual_display starts Xvfb, exports DISPLAY and sets xvfb to its
# process id; stop_virtual_display ends it.
#
# Xvfb chooses the display number itself (-displayfd): it takes the first
# one that is free, lock file and sockets alike, and writes it down only once
# it accepts connections, so nothing here guesses a number or polls a server
# that may not be up yet. It never resets (-noreset): by default an X server
# resets whenever its last client disconnects, and a client that connects
# during the reset is refused — a program started just after a screenshot or
# an xdotool call then fails with "could not connect to display".
#
# VIRTUAL_SCREEN overrides the screen's size and depth (1024x768x24);
# VIRTUAL_SCREEN_OPTIONS adds options of Xvfb's (-cc 5: a DirectColor
# default visual).

start_virtual_display() {
    local number_file
    xvfb=
    xvfb_log=$(mktemp --suffix=.xvfb.log)
    number_file=$(mktemp --suffix=.xvfb.display)
    # shellcheck disable=SC2086 # VIRTUAL_SCREEN_OPTIONS are words
    Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 "${VIRTUAL_SCREEN:-1024x768x24}" ${VIRTUAL_SCREEN_OPTIONS:-} \
        3>"$number_file" >"$xvfb_log" 2>&1 &
    xvfb=$!
    # The number is written, with a newline, when the server is ready.
    for _ in $(seq 200); do
        grep -q '^[0-9][0-9]*$' "$number_file" 2>/dev/null && break
        kill -0 "$xvfb" 2>/dev/null || break
        sleep 0.05
    done
    if ! grep -q '^[0-9][0-9]*$' "$number_file" 2>/dev/null || ! kill -0 "$xvfb" 2>/dev/null; then
        echo "the virtual X server did not start; Xvfb said:" >&2
        sed 's/^/    /' "$xvfb_log" >&2
        kill "$xvfb" 2>/dev/null || true
        xvfb=
        rm -f "$number_file"
        return 1
    fi
    export DISPLAY=":$(cat "$number_file")"
    rm -f "$number_file"
}

# wait_for_window PID [TRIES] sets window to the program's visible window,
# looking every 0.05 s, TRIES times at most (200); it gives up as soon as the
# process PID has ended, and returns 1 when no window appeared.
#
# The window of a program that has just ended can outlive it for a moment:
# the server takes the client's end in its own time. A window whose
# _NET_WM_PID names a process that is gone is that stale one, and is passed
# over; otherwise a later step would act on a window that is about to go.
wait_for_window() {
    local pid=$1 tries=${2:-200} candidate owner
    window=
    for _ in $(seq "$tries"); do
        for candidate in $(xdotool search --onlyvisible --name '^Quelvara$' 2>/dev/null); do
            owner=$(xprop -id "$candidate" _NET_WM_PID 2>/dev/null | sed -n 's/.* = \([0-9]*\)$/\1/p')
            [ -n "$owner" ] && [ ! -d "/proc/$owner" ] && continue
            window=$candidate
            return 0
        done
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.05
    done
    return 1
}

# What the server said, for a failure message.
virtual_display_log() {
    [ -n "${xvfb_log:-}" ] && [ -s "$xvfb_log" ] && sed 's/^/    Xvfb: /' "$xvfb_log"
    return 0
}

stop_virtual_display() {
    if [ -n "${xvfb:-}" ]; then
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    fi
    xvfb=
    rm -f "${xvfb_log:-}"
}
