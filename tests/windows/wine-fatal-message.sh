#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# A broken picture in the Windows program, under Wine on a fresh prefix with
# no host font: no window of the program appears, only its Slovak fatal
# message, in a message box titled "Quelvara", and closing the box ends the
# program with status 1.
#
#   wine-fatal-message.sh QUELVARA-BROKEN-PICTURE.EXE OUT_DIR
#
# The test reads the box as a user can: on Windows a Qt message box copies
# its title, text and buttons to the clipboard on Ctrl+C, and Wine hands the
# clipboard to X (clipboard.py). The box as it is drawn is saved as
# OUT_DIR/fatal-message.png.
set -euo pipefail
here=$(dirname "$(realpath "$0")")
[ $# -eq 2 ] || { echo "usage: $0 QUELVARA-BROKEN-PICTURE.EXE OUT_DIR" >&2; exit 2; }
program=$(realpath "$1")
out=$2
mkdir -p "$out"
rm -f "$out/fatal-message.png"

fail() {
    echo "fatal-message: FAIL: $*" >&2
    virtual_display_log >&2
    exit 1
}

source "$here/wine.sh"
source "$here/../e2e/virtual-display.sh"
pid=
stderr=
cleanup() {
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
    stop_wine_prefix
    stop_virtual_display
    [ -z "$stderr" ] || rm -f "$stderr"
    wait 2>/dev/null || true
}
trap cleanup EXIT
stderr=$(mktemp)
start_wine_prefix || exit 1
start_virtual_display || fail "no virtual X server"

"$wine" "$program" 2>"$stderr" &
pid=$!
wait_for_window "$pid" 1200 || fail "no window appeared; standard error: $(cat "$stderr")"
[ "$(xdotool search --onlyvisible --name . 2>/dev/null | wc -l)" -eq 1 ] ||
    fail "more than the message box is on the screen: $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' ',')"
sleep 0.5
import -window "$window" "$out/fatal-message.png"

# The text must be letters, not the boxes Qt draws where it has no font:
# boxes give every column of the text the same few shapes, letters many. The
# text lies right of the box's icon and above its button row.
read -r width height < <(identify -format '%w %h\n' "$out/fatal-message.png")
shapes=$(convert "$out/fatal-message.png" -crop "$((width - 60))x$((height - 40))+60+0" +repage -colorspace gray \
    -threshold 50% -depth 8 pgm:- | /usr/bin/python3 -c '
import sys
_, width, height, _, pixels = sys.stdin.buffer.read().split(maxsplit=4)
width, height = int(width), int(height)
print(len({bytes(pixels[y * width + x] for y in range(height)) for x in range(width)}))')
echo "the message's text has $shapes different column shapes"
[ "$shapes" -gt 40 ] || fail "the message is not drawn in letters ($shapes column shapes; see $out/fatal-message.png)"

# A click on the box's margin gives it the keyboard; Ctrl+C copies it.
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + 5)) $((Y + 5)) click 1
text=
for _ in $(seq 150); do
    xdotool key ctrl+c
    sleep 0.1
    text=$(/usr/bin/python3 "$here/clipboard.py" 2>/dev/null | tr -d '\r') && [ -n "$text" ] && break
done
[ -n "$text" ] || fail "the message box put nothing on the clipboard"
echo "the message box says:"
sed 's/^/    /' <<<"$text"
# The copy is: a rule, the title, a rule, the text, a rule, the buttons, a rule.
separator=---------------------------
title=$(awk -v rule="$separator" '$0 == rule { part++; next } part == 1' <<<"$text")
message=$(awk -v rule="$separator" '$0 == rule { part++; next } part == 2' <<<"$text")
[ "$title" = "Quelvara" ] || fail "the box's title is \"$title\", not \"Quelvara\""
# What failed, in Slovak, and then Qt's own reason.
expected=$'Program Quelvara sa nedá spustiť.\n\nObrázok Az2.bmp: nedá sa dekódovať'
[[ $message == "$expected"* ]] || fail "the box says \"$message\", not \"$expected …\""

xdotool key Return
status=0
for _ in $(seq 200); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
kill -0 "$pid" 2>/dev/null && fail "the program still runs after its message was closed"
wait "$pid" || status=$?
pid=
[ "$status" -eq 1 ] || fail "the program ended with status $status, not 1"
echo "fatal-message: the box said the Slovak message and the program ended with status 1"
