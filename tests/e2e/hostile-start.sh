#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the real program in environments that are broken or unusual and
# checks that it never hangs and never dies of a signal: each row either
# shows a window of 614 × 330 whose whole frame is on the screen within a few
# seconds, or ends with status 1 and one line on standard error, starting
# "quelvara:", that names the cause and the variable behind it.
#   hostile-start.sh QUELVARA
set -uo pipefail
program=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
source "$here/virtual-display.sh"

failures=0
# Arguments given to the program, for the rows that set them.
arguments=()
fail() { echo "FAIL: $row: $*"; failures=$((failures + 1)); }
work=
bus=
session_bus=
wm=
fake=
compositor=
cleanup() {
    [ -n "$compositor" ] && kill "$compositor" 2>/dev/null
    [ -n "$bus" ] && { kill -CONT "$bus"; kill "$bus"; } 2>/dev/null
    [ -n "$session_bus" ] && kill "$session_bus" 2>/dev/null
    [ -n "$fake" ] && kill "$fake" 2>/dev/null
    [ -n "$wm" ] && kill "$wm" 2>/dev/null
    stop_virtual_display
    [ -n "$work" ] && rm -rf "$work"
}
trap cleanup EXIT
# Everything of the run goes into a folder of its own: the program's runtime
# folder and whatever it or a tool makes in the temporary folder.
work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work TMPDIR=$work

# stop_program PID asks the program to end (SIGTERM) and waits for it; only one
# that has not ended 5 s later is killed. Returns the program's status.
stop_program() {
    kill "$1" 2>/dev/null
    for _ in $(seq 100); do kill -0 "$1" 2>/dev/null || break; sleep 0.05; done
    kill -KILL "$1" 2>/dev/null
    wait "$1"
}

# fails ROW PATTERN ENV...: status 1 within the time bound, one line of ours
# on standard error that matches PATTERN, short and without control characters.
fails() {
    row=$1 pattern=$2
    shift 2
    # A program still running after 10 s is asked to end (SIGTERM), and only
    # killed if it has not 5 s later.
    timeout -k 5 10 env "$@" "$program" "${arguments[@]}" >/dev/null 2>"$work/stderr"
    local status=$? ours
    ours=$(grep -c '^quelvara:' "$work/stderr")
    echo "$row: status $status: $(grep '^quelvara:' "$work/stderr" | cut -c1-200)"
    [ "$status" -eq 124 ] || [ "$status" -eq 137 ] && { fail "still running after 10 s"; return; }
    [ "$status" -gt 128 ] && { fail "ended by signal $((status - 128))"; return; }
    [ "$status" -eq 1 ] || fail "status $status, expected 1"
    [ "$ours" -eq 1 ] || fail "$ours lines of the program's own on standard error, expected 1"
    grep '^quelvara:' "$work/stderr" | grep -qE -- "$pattern" || fail "the line does not match: $pattern"
    [ "$(grep '^quelvara:' "$work/stderr" | wc -c)" -le 1000 ] || fail "the line is longer than 1000 bytes"
    LC_ALL=C grep '^quelvara:' "$work/stderr" | LC_ALL=C grep -q $'[\x01-\x08\x0b-\x1f\x7f]' && fail "control characters"
}

# settled_size WINDOW: the window's size once a window manager's answer to a
# request has settled: 614x330 as soon as it has been that for a second
# on end (a window put back may be stretched for a moment first), otherwise
# whatever it is after 5 s.
settled_size() {
    local size same=0
    for _ in $(seq 50); do
        size=$(xwininfo -id "$1" | sed -n 's/.*\(Width\|Height\): *//p' | paste -sd x)
        if [ "$size" = 614x330 ]; then same=$((same + 1)); else same=0; fi
        [ "$same" -ge 10 ] && break
        sleep 0.1
    done
    echo "$size"
}

# shows ROW ENV...: a visible window of the designed size, its frame (by
# _NET_FRAME_EXTENTS where a window manager framed it) wholly on the screen.
shows() {
    row=$1
    shift
    env "$@" "$program" "${arguments[@]}" >/dev/null 2>"$work/stderr" &
    local pid=$! window= left right top bottom width height screen_width screen_height
    if ! wait_for_window "$pid" 100; then
        stop_program "$pid"
        fail "no window within 5 s (status $?): $(head -c 300 "$work/stderr")"
        return
    fi
    sleep 0.5
    # The client area's place from the server (xdotool would add the frame).
    X=$(xwininfo -id "$window" | sed -n 's/.*Absolute upper-left X: *//p')
    Y=$(xwininfo -id "$window" | sed -n 's/.*Absolute upper-left Y: *//p')
    WIDTH=$(xwininfo -id "$window" | sed -n 's/.*Width: *//p')
    HEIGHT=$(xwininfo -id "$window" | sed -n 's/.*Height: *//p')
    read -r screen_width screen_height < <(xdotool getdisplaygeometry)
    read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null \
        | sed -n 's/.*= \([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\)$/\1 \2 \3 \4/p')
    left=${left:-0} right=${right:-0} top=${top:-0} bottom=${bottom:-0}
    echo "$row: client ${WIDTH}x$HEIGHT at $X,$Y, frame $left $right $top $bottom, screen ${screen_width}x$screen_height"
    [ "${WIDTH}x$HEIGHT" = "${size:-614x330}" ] || fail "the window is ${WIDTH}x$HEIGHT, expected ${size:-614x330}"
    if [ "${placement:-}" = top-right ]; then
        # Wider and taller than the screen: the title bar at its top, the
        # frame's right edge (the menu, Exit, the close button) at its right.
        [ $((Y - top)) -eq 0 ] && [ $((X + WIDTH + right)) -eq "$screen_width" ] \
            || fail "the frame is not at the screen's top-right"
    else
        [ $((X - left)) -ge 0 ] && [ $((Y - top)) -ge 0 ] && [ $((X + WIDTH + right)) -le "$screen_width" ] \
            && [ $((Y + HEIGHT + bottom)) -le "$screen_height" ] || fail "the frame is not wholly on the screen"
    fi
    [ -n "${shot:-}" ] && import -window root -crop "614x330+$X+$Y" +repage "$shot"
    if [ -n "${own_colours:-}" ]; then
        # The window's own pixels, and the colour map that shows them.
        import -window "$window" "$own_colours"
        xwininfo -id "$window" -all | grep -q 'Visual Class: TrueColor' || fail "the window is not TrueColor"
        xwininfo -id "$window" -all | grep -q 'Colormap: .*(installed)' \
            || fail "the window's colour map is not installed: $(xwininfo -id "$window" -all | grep Colormap:)"
    fi
    if [ -n "${stretch:-}" ]; then
        # Full screen or maximised along one axis, asked as a window
        # manager's menu asks.
        /usr/bin/python3 "$here/wm-state.py" "$window" "$stretch" || fail "cannot ask for $stretch"
        local stretched
        stretched=$(settled_size "$window")
        echo "$row: after $stretch: $stretched"
        [ "$stretched" = "614x330" ] || fail "$stretch made the window $stretched"
    fi
    if [ -n "${maximise:-}" ]; then
        # A double-click on the title bar, which maximises in openbox.
        xdotool mousemove $((X + 300)) $((Y - top / 2)) click --repeat 2 --delay 80 1
        local after
        after=$(settled_size "$window")
        echo "$row: after a double-click on the title bar: $after"
        [ "$after" = "614x330" ] || fail "maximised by the title bar to $after"
    fi
    kill -0 "$pid" 2>/dev/null || fail "the program ended by itself"
    kill "$pid" 2>/dev/null
    wait "$pid"
    local status=$?
    # SIGTERM is what ended it here; any other signal is a crash.
    [ "$status" -eq 0 ] || [ "$status" -eq 143 ] || fail "ended with status $status"
}

VIRTUAL_SCREEN=1024x768x24 start_virtual_display || { echo "FAIL: no virtual X server"; exit 1; }
x=$DISPLAY

# A session bus that takes connections and never answers: a stopped daemon.
address=$(dbus-daemon --session --fork --print-address 1 --print-pid 3 3>"$work/bus.pid")
bus=$(cat "$work/bus.pid")
kill -STOP "$bus"
shows "stopped session bus" DBUS_SESSION_BUS_ADDRESS="$address"
grep -q '^quelvara: .*DBUS_SESSION_BUS_ADDRESS.*screen readers' "$work/stderr" \
    || fail "no line says screen readers cannot reach the program"
# The same daemon named as the accessibility bus itself.
shows "stopped accessibility bus" AT_SPI_BUS_ADDRESS="$address"
grep -q '^quelvara: the accessibility bus (AT_SPI_BUS_ADDRESS) .*screen readers' "$work/stderr" \
    || fail "no line says screen readers cannot reach the program"
# The same daemon named by the X screen (the root window's AT_SPI_BUS, as the
# accessibility bus launcher sets it), beside a session bus that answers: Qt's
# X platform connects there too. A daemon that answers is kept there.
session=$(dbus-daemon --session --fork --print-address 1 --print-pid 3 3>"$work/session.pid")
session_bus=$(cat "$work/session.pid")
xprop -root -f AT_SPI_BUS 8s -set AT_SPI_BUS "$address"
shows "stopped accessibility bus named by the X screen" DBUS_SESSION_BUS_ADDRESS="$session"
grep -q '^quelvara: the accessibility bus that the X screen names (AT_SPI_BUS) .*screen readers' "$work/stderr" \
    || fail "no line says screen readers cannot reach the program"
xprop -root -f AT_SPI_BUS 8s -set AT_SPI_BUS "$session"
shows "answering accessibility bus named by the X screen" DBUS_SESSION_BUS_ADDRESS="$session"
grep -q 'screen readers' "$work/stderr" && fail "an accessibility bus that answers was not kept"
xprop -root -remove AT_SPI_BUS
kill "$session_bus"; session_bus=
kill -CONT "$bus"; kill "$bus"; bus=

# A bus of tests/support/fake-bus.py that misbehaves in one way each row:
# it stalls at each step of the exchange Qt's accessibility layer performs,
# or answers what is not OK to the authentication. The window appears and
# one line says that screen readers cannot reach the program.
start_fake_bus() {
    python3 "$here/../support/fake-bus.py" "$@" >"$work/fake.address" &
    fake=$!
    for _ in $(seq 1200); do [ -s "$work/fake.address" ] && break; sleep 0.05; done
    address=$(head -n 1 "$work/fake.address")
    rm -f "$work/fake.address"
}
stop_fake_bus() { kill "$fake"; wait "$fake" 2>/dev/null; fake=; }
unreachable() {
    grep -q '^quelvara: .*DBUS_SESSION_BUS_ADDRESS.*screen readers' "$work/stderr" \
        || fail "no line says screen readers cannot reach the program"
}
while IFS='|' read -r name behaviour; do
    # shellcheck disable=SC2086 # the behaviour is a list of options
    start_fake_bus $behaviour
    shows "session bus: $name" DBUS_SESSION_BUS_ADDRESS="$address"
    unreachable
    stop_fake_bus
done <<ROWS
TCP, nothing answered|--auth silent
the authentication answered with DATA|--auth data
the authentication answered with ERROR|--auth error
the authentication answered with bytes that mean nothing|--auth garbage
descriptor passing unanswered|--listen unix:$work/fake-bus --agree silent
Hello unanswered|--answers 0
half of Hello's answer, then nothing|--answers 0 --partial
NameHasOwner unanswered|--answers 1
the accessibility bus's status unanswered|--a11y --answers 2
the accessibility bus's address unanswered|--a11y --answers 4
ROWS

start_fake_bus --auth silent
shows "session bus: the first address refused, the second silent" \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$work/nothing-here;$address"
unreachable
stop_fake_bus

# unixexec: a bus program that never speaks, which must not outlive the start.
shows "session bus: unixexec, silent" DBUS_SESSION_BUS_ADDRESS="unixexec:path=python3,argv1=$here/../support/fake-bus.py,\
argv2=--listen,argv3=stdio,argv4=--auth,argv5=silent,argv6=--tag,argv7=quelvara-$$"
unreachable
pgrep -f -- "--tag quelvara-$$" >/dev/null && fail "the program unixexec: started is still running"

# A bus that answers every message after half a second is kept.
start_fake_bus --listen "unix:$work/fake-bus" --delay 0.5
shows "session bus: every message answered after 0.5 s" DBUS_SESSION_BUS_ADDRESS="$address"
grep -q 'screen readers' "$work/stderr" && fail "a bus that answers was not kept"
stop_fake_bus

# autolaunch: would start a bus daemon that writes into the home folder and
# outlives the program: it is treated as no bus.
mkdir "$work/home"
shows "session bus: autolaunch:" DBUS_SESSION_BUS_ADDRESS=autolaunch: HOME="$work/home"
[ -z "$(ls -A "$work/home")" ] || fail "written into the home folder: $(ls -A "$work/home")"
grep -q '^quelvara:' "$work/stderr" && fail "a line where there is simply no bus"

# Without XDG_RUNTIME_DIR Qt makes a runtime folder in the temporary folder.
mkdir "$work/tmp"
shows "XDG_RUNTIME_DIR not set" -u XDG_RUNTIME_DIR TMPDIR="$work/tmp"
[ -z "$(ls -A "$work/tmp")" ] || fail "left in the temporary folder: $(ls -A "$work/tmp")"

# Drawing through a GPU interface that cannot be made: a crash in Qt.
shows "QT_WIDGETS_RHI=1 without GL" QT_WIDGETS_RHI=1 QT_XCB_GL_INTEGRATION=none
grep -q '^quelvara: QT_WIDGETS_RHI=1 is ignored' "$work/stderr" || fail "no warning that it is ignored"

long=$(head -c 100000 /dev/zero | tr '\0' x)
fails "minimal platform" 'platform "minimal".*QT_QPA_PLATFORM' QT_QPA_PLATFORM=minimal
fails "linuxfb without a framebuffer" '"linuxfb".*QT_QPA_PLATFORM' QT_QPA_PLATFORM=linuxfb
fails "eglfs without a DRM device" 'eglfs.*QT_QPA_PLATFORM.*DRM' QT_QPA_PLATFORM=eglfs
fails "no such platform" 'no Qt platform plugin "bogus".*QT_QPA_PLATFORM' QT_QPA_PLATFORM=bogus
plugins=$(qtpaths6 --plugin-dir 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
if [ -e "$plugins/platforms/libqwayland-generic.so" ]; then
    fails "Wayland asked for, no compositor" 'cannot reach a Wayland compositor \(WAYLAND_DISPLAY=nothing-here\)' \
        QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=nothing-here
    fails "Wayland-only session, no compositor" 'WAYLAND_DISPLAY=nothing-here.*DISPLAY is not set' \
        -u DISPLAY WAYLAND_DISPLAY=nothing-here
else
    fails "Wayland asked for, not installed" 'Wayland platform plugin is not installed.*QT_QPA_PLATFORM' QT_QPA_PLATFORM=wayland
    fails "Wayland-only session" 'WAYLAND_DISPLAY=wayland-0.*DISPLAY is not set' -u DISPLAY WAYLAND_DISPLAY=wayland-0
fi
fails "negative screen number" "DISPLAY=$x\\.-1 names no X screen" DISPLAY="$x.-1"
fails "negative screen number, after a Wayland that fails" "WAYLAND.*DISPLAY=$x\\.-1 names no X screen" \
    DISPLAY="$x.-1" WAYLAND_DISPLAY=nothing-here
fails "negative screen number, in a Wayland session" "DISPLAY=$x\\.-1 names no X screen" \
    DISPLAY="$x.-1" XDG_SESSION_TYPE=wayland
fails "screen number 2^31" 'DISPLAY=.* names no X screen' DISPLAY="$x.-2147483648"
fails "screen number 2^32-1" 'DISPLAY=.* names no X screen' DISPLAY="$x.4294967295"
# Qt's own options on the command line choose as the variables do, and are
# checked as they are.
arguments=(-display "$x.-1")
fails "negative screen number by -display" "DISPLAY=$x\\.-1 names no X screen"
arguments=(--display "$x.-1")
fails "negative screen number by --display, after a Wayland that fails" "DISPLAY=$x\\.-1 names no X screen" \
    WAYLAND_DISPLAY=nothing-here
arguments=(-platform bogus)
fails "no such platform by -platform" 'no Qt platform plugin "bogus".*QT_QPA_PLATFORM' QT_QPA_PLATFORM=xcb
arguments=(-display "$x" -platform xcb)
shows "the same screen named by -display" DISPLAY="$x.-1"
# Qt's options for another size or visual: the fixed window keeps its own.
for option in "-qwindowgeometry 10000x10000" "-geometry 10x10-100-100" "-visual 5"; do
    read -ra arguments <<<"$option"
    shows "$option"
    grep -q "^quelvara: $option is ignored" "$work/stderr" || fail "no warning that it is ignored"
done
arguments=()
fails "no X server there" 'cannot open the X display \(DISPLAY=:4999\)' DISPLAY=:4999
fails "newline in DISPLAY" 'DISPLAY=x\?y' DISPLAY=$'x\ny'
fails "100 kB DISPLAY" 'cannot open the X display' DISPLAY="$long"

for factor in 0 -1 -0.5 nan inf 1e9 0.0001; do
    shows "QT_SCALE_FACTOR=$factor" QT_SCALE_FACTOR=$factor
    grep -q "^quelvara: QT_SCALE_FACTOR=$factor is outside .* ignored" "$work/stderr" || fail "no warning that it is ignored"
done
shows "QT_SCREEN_SCALE_FACTORS=1e9" QT_SCREEN_SCALE_FACTORS=1e9
grep -q "^quelvara: QT_SCREEN_SCALE_FACTORS=1e9 .* ignored" "$work/stderr" || fail "no warning that it is ignored"
shows "QT_FONT_DPI=9600" QT_FONT_DPI=9600
grep -q "^quelvara: QT_FONT_DPI=9600 .* ignored" "$work/stderr" || fail "no warning that it is ignored"
shot=$work/depth24.png shows "1024 x 768, depth 24"
shot=
stop_virtual_display

# A window manager that frames the window: openbox, with a title bar.
with_openbox() {
    openbox --sm-disable >/dev/null 2>&1 &
    wm=$!
    for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.05; done
    sleep 0.3
}
without_openbox() { kill "$wm"; wait "$wm" 2>/dev/null; wm=; }

VIRTUAL_SCREEN=640x480x24 start_virtual_display || { echo "FAIL: no virtual X server"; exit 1; }
shows "640 x 480"
with_openbox
shows "640 x 480 under openbox"
without_openbox
stop_virtual_display

VIRTUAL_SCREEN=1024x768x24 start_virtual_display || { echo "FAIL: no virtual X server"; exit 1; }
with_openbox
maximise=1 shows "1024 x 768 under openbox"
stretch=FULLSCREEN shows "full screen under openbox"
stretch=MAXIMIZED_VERT shows "maximised upwards under openbox"
stretch=MAXIMIZED_HORZ shows "maximised sideways under openbox"
without_openbox
stop_virtual_display

VIRTUAL_SCREEN=1920x1200x24 start_virtual_display || { echo "FAIL: no virtual X server"; exit 1; }
size=1842x990 shows "QT_SCALE_FACTOR=3 on 1920 x 1200" QT_SCALE_FACTOR=3
size=1228x660 shows "QT_SCREEN_SCALE_FACTORS=8 with QT_SCALE_FACTOR=2" QT_SCREEN_SCALE_FACTORS=8 QT_SCALE_FACTOR=2
grep -q "^quelvara: .*together scale the window by 16.*ignored" "$work/stderr" || fail "no warning that it is ignored"
stop_virtual_display

# Smaller than the window and its frame: the title bar stays on the screen,
# and so do Exit's column and the close button; Exit itself, below the
# screen's edge, is reached with the keyboard.
VIRTUAL_SCREEN=600x300x24 start_virtual_display || { echo "FAIL: no virtual X server"; exit 1; }
with_openbox
placement=top-right shows "600 x 300 under openbox"
without_openbox
stop_virtual_display

# A DirectColor default visual: the window draws in a TrueColor visual of
# its own, and the colour map installed, which the screen shows its pixels
# through, must be the window's own, not the default DirectColor one.
VIRTUAL_SCREEN=1024x768x24 VIRTUAL_SCREEN_OPTIONS="-cc 5" start_virtual_display \
    || { echo "FAIL: no virtual X server"; exit 1; }
own_colours=$work/direct24.png shows "1024 x 768, depth 24, DirectColor"
own_colours=
row="DirectColor against TrueColor"
differ=$(compare -metric AE "$work/direct24.png" "$work/depth24.png" null: 2>&1)
echo "$row: $differ pixels differ"
[ "$differ" = "0" ] || fail "$differ pixels differ"
stop_virtual_display

VIRTUAL_SCREEN=1024x768x16 start_virtual_display || { echo "FAIL: no virtual X server"; exit 1; }
shot=$work/depth16.png shows "1024 x 768, depth 16"
shot=
row="depth 16 against depth 24"
# A 16-bit screen keeps the top 5, 6 and 5 bits of red, green and blue: the
# start screen at depth 24, cut to those bits, must be the same pixels.
for depth in 16 24; do
    convert "$work/depth$depth.png" -depth 8 -channel R,B -evaluate and 248 -channel G -evaluate and 252 +channel \
        "$work/cut$depth.png"
done
differ=$(compare -metric AE "$work/cut16.png" "$work/cut24.png" null: 2>&1)
echo "$row: $differ pixels differ"
[ "$differ" = "0" ] || fail "$differ pixels differ"
stop_virtual_display

VIRTUAL_SCREEN=1024x768x8 start_virtual_display || { echo "FAIL: no virtual X server"; exit 1; }
fails "depth 8" 'the screen has 8-bit colour.*DISPLAY='
stop_virtual_display

# Under a Wayland compositor: weston on a virtual X server, with its kiosk
# shell, as the Wayland tour runs it. The window is there once the output's
# top-left shows the start screen's red rule along the client area's top.
on_wayland() {
    row=$1
    shift
    env WAYLAND_DISPLAY=quelvara-hostile QT_QPA_PLATFORM=wayland "$@" "$program" >/dev/null 2>"$work/stderr" &
    local pid=$! shown=
    for _ in $(seq 200); do
        [ "$(import -window root -crop 153x1+0+0 +repage -depth 8 -format '%k %[hex:p{0,0}]' info: 2>/dev/null)" \
            = "1 FF0000" ] && shown=1 && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    if [ -n "$shown" ]; then
        echo "$row: the window is shown"
    else
        fail "no window within 10 s: $(head -c 300 "$work/stderr")"
    fi
    kill -0 "$pid" 2>/dev/null || fail "the program ended by itself"
    kill "$pid" 2>/dev/null
    wait "$pid"
    local status=$?
    [ "$status" -eq 0 ] || [ "$status" -eq 143 ] || fail "ended with status $status"
    # Until weston has taken the window away.
    for _ in $(seq 100); do
        [ "$(import -window root -crop 1x1+0+0 +repage -depth 8 -format '%[hex:p{0,0}]' info: 2>/dev/null)" \
            != FF0000 ] && break
        sleep 0.05
    done
}
if command -v weston >/dev/null && [ -e "$plugins/platforms/libqwayland-generic.so" ]; then
    VIRTUAL_SCREEN=1024x768x24 start_virtual_display || { echo "FAIL: no virtual X server"; exit 1; }
    weston --backend=x11-backend.so --use-pixman --width=1024 --height=768 --shell=kiosk-shell.so \
        --socket=quelvara-hostile --idle-time=0 >"$work/weston.log" 2>&1 &
    compositor=$!
    for _ in $(seq 200); do [ -S "$XDG_RUNTIME_DIR/quelvara-hostile" ] && break; sleep 0.05; done
    [ -S "$XDG_RUNTIME_DIR/quelvara-hostile" ] || { echo "FAIL: weston did not start: $(tail -n 5 "$work/weston.log")"; exit 1; }
    on_wayland "Wayland under weston"
    # Shells that do not exist: Qt's own are tried after them.
    on_wayland "QT_WAYLAND_SHELL_INTEGRATION=garbage" QT_WAYLAND_SHELL_INTEGRATION=garbage
    on_wayland "QT_WAYLAND_SHELL_INTEGRATION names two that do not exist" \
        QT_WAYLAND_SHELL_INTEGRATION="garbage;nothing"
    on_wayland "QT_WIDGETS_RHI=1 on Wayland" QT_WIDGETS_RHI=1
    grep -q '^quelvara: QT_WIDGETS_RHI=1 is ignored' "$work/stderr" || fail "no warning that it is ignored"
    kill "$compositor"
    wait "$compositor" 2>/dev/null
    compositor=
    stop_virtual_display
fi

[ "$failures" -eq 0 ] || { echo "$failures failures"; exit 1; }
echo "every row held"
