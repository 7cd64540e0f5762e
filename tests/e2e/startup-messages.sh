#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# What the program says on standard error while it starts.
#  - Where no display can be opened, it says so on one line and ends with
#    status 1, instead of aborting.
#  - Where it starts, the warnings Qt prints while the application object is
#    made reach standard error as they would without the program's start-up
#    handler: here Qt's warning about a rounding policy it does not know.
#   startup-messages.sh QUELVARA
set -uo pipefail
program=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
fail() { echo "FAIL: $*"; exit 1; }
source "$here/virtual-display.sh"
pid=
work=
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null; stop_virtual_display; [ -z "$work" ] || rm -rf "$work"' EXIT
# Qt makes its runtime folder in the temporary folder when XDG_RUNTIME_DIR is
# not set: here, in this run's own folder.
work=$(mktemp -d)
export TMPDIR=$work

for display in ":4999" ""; do
    stderr=$(mktemp)
    if [ -n "$display" ]; then
        DISPLAY=$display QT_QPA_PLATFORM= "$program" 2>"$stderr"
    else
        env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= "$program" 2>"$stderr"
    fi
    status=$?
    lines=$(wc -l <"$stderr")
    message=$(cat "$stderr")
    rm -f "$stderr"
    echo "DISPLAY='$display': status $status, stderr: $message"
    [ "$status" -eq 1 ] || fail "expected status 1"
    [ "$lines" -eq 1 ] || fail "expected one line on standard error, got $lines"
    case "$message" in
    "quelvara: cannot open the X display (DISPLAY=:4999)"* | "quelvara: cannot open an X display: DISPLAY is not set") ;;
    *) fail "the line does not say the display cannot be opened" ;;
    esac
done

start_virtual_display || fail "no virtual X server"
stderr=$(mktemp)
env QT_SCALE_FACTOR_ROUNDING_POLICY=bogus QT_QPA_PLATFORM= "$program" 2>"$stderr" &
pid=$!
wait_for_window "$pid" || fail "the window did not appear; standard error: $(cat "$stderr")"
# A close that reaches the program before it is ready for it is lost, as a
# click on a close button would be: ask again until the program has ended.
for _ in $(seq 40); do
    /usr/bin/python3 "$here/close-window.py" "$window" 2>/dev/null || true
    for _ in $(seq 10); do kill -0 "$pid" 2>/dev/null || break 2; sleep 0.05; done
done
kill -0 "$pid" 2>/dev/null && fail "the program still runs after its window was closed"
wait "$pid"
status=$?
pid=
echo "with a display and an unknown rounding policy: status $status, stderr: $(cat "$stderr")"
[ "$status" -eq 0 ] || fail "expected status 0 after the window was closed"
grep -q 'rounding policy: bogus' "$stderr" || fail "Qt's warning about the rounding policy did not reach standard error"
