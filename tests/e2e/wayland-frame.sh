#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# The window under Wayland with the title bar Qt draws itself there: weston's
# desktop shell on a virtual X server (its X11 output, drawn without GL, so
# its pixels are exactly the clients'), which leaves the frame to the client.
#
#   wayland-frame.sh QUELVARA
#
# The program runs once on the X server itself, for its resident memory and
# its client area, and then under weston, where
#   - the whole window is the client area and Qt's title bar: 3 pixels of
#     border left, right and below, a 30-pixel title bar above, the window's
#     title drawn in its middle, and the client area the same pixels as on X;
#   - no GL driver is loaded, and the resident memory is within 6 MiB of the
#     figure on X, unless the user chose Qt's GL integration, which is then
#     what is used;
#   - the title bar's maximise button and a double-click on the title leave
#     the window as it is, minimise hides it, and close ends the program with
#     status 0.
set -euo pipefail

program=$(realpath "$1")
here=$(dirname "$(realpath "$0")")

fail() {
    echo "wayland-frame: FAIL: $*" >&2
    [ -n "${runtime:-}" ] && [ -s "$runtime/weston.log" ] && sed 's/^/    weston: /' "$runtime/weston.log" | tail -n 5 >&2
    exit 1
}

source "$here/virtual-display.sh"
# Larger than weston's output, so that the pointer can start outside it.
pid=
compositor=
runtime=
cleanup() {
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
    if [ -n "$compositor" ]; then kill "$compositor" 2>/dev/null || true; fi
    stop_virtual_display
    wait 2>/dev/null || true
    [ -n "$runtime" ] && rm -rf "$runtime"
}
trap cleanup EXIT
runtime=$(mktemp -d)
chmod 700 "$runtime"
export TMPDIR=$runtime
VIRTUAL_SCREEN=1280x1024x24 start_virtual_display || fail "no virtual X server"

# The memory is compared only for a program built without the address
# sanitizer.
sanitized=no
ldd "$program" 2>/dev/null | grep -q libasan && sanitized=yes

# Resident memory in KiB, and whether the GL driver is mapped.
resident() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }
gl_driver_mapped() { grep -q -E 'libEGL_mesa|_dri\.so|libLLVM' "/proc/$1/maps"; }

# Waits for the program to end and checks its exit status.
ended() {
    local status=0
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
    kill -0 "$pid" 2>/dev/null && fail "$1: the program is still running"
    wait "$pid" || status=$?
    pid=
    [ "$status" -eq 0 ] || fail "$1: exit status $status"
}

# On X: the figure to match, and the client area's pixels.
env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$runtime" "$program" &
pid=$!
wait_for_window "$pid" 400 || fail "the window did not appear on X"
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")"
import -window root -crop "614x330+$X+$Y" +repage "$runtime/on-x.png"
on_x=$(resident "$pid")
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=

background='#203040'
cat >"$runtime/weston.ini" <<EOF
[shell]
panel-position=none
background-color=0xff${background#\#}
EOF
# Weston follows the pointer only once it has come in from outside.
xdotool mousemove 1200 900
XDG_RUNTIME_DIR=$runtime weston --config="$runtime/weston.ini" --backend=x11-backend.so --use-pixman \
    --width=1024 --height=768 --socket=quelvara-frame --idle-time=0 >"$runtime/weston.log" 2>&1 &
compositor=$!
for _ in $(seq 200); do [ -S "$runtime/quelvara-frame" ] && break; sleep 0.05; done
[ -S "$runtime/quelvara-frame" ] || fail "weston did not start"
for _ in $(seq 200); do
    [ "$(import -window root -crop 1x1+1+1 -depth 8 -format '#%[hex:p{0,0}]' info: 2>/dev/null)" = "$background" ] && break
    sleep 0.05
done

# Weston draws its pointer into the output; in the bottom-right corner only
# its tip is on the output, and that is painted over.
pointer_aside() {
    for _ in $(seq 20); do
        xdotool mousemove 1000 740
        xdotool mousemove 1023 767
        sleep 0.05
        [ "$(import -window root -crop 8x8+1016+760 -format '%k' info:)" -gt 1 ] && return 0
    done
    fail "weston's pointer does not go to the corner"
}

# The window's frame on weston's output, as WIDTHxHEIGHT+LEFT+TOP (nothing
# when only the background is seen): what differs from the background.
frame() {
    local bounds
    pointer_aside
    import -window root -crop 1024x768+0+0 +repage "$runtime/shot.png"
    bounds=$(convert "$runtime/shot.png" -fill "$background" -draw 'rectangle 1016,760 1023,767' \
        -bordercolor "$background" -border 1 -fuzz 0 -trim -format '%w %h %X %Y' info: 2>/dev/null)
    read -r w h x y <<<"$bounds"
    if [ "$w" -le 1 ] && [ "$h" -le 1 ]; then echo ""; else echo "${w}x${h}+$((x - 1))+$((y - 1))"; fi
}

# Starts the program under weston with the extra environment given and waits
# until the output stands still.
start_under_weston() {
    env "$@" XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=quelvara-frame QT_QPA_PLATFORM=wayland "$program" &
    pid=$!
    shown=
    local last=
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || fail "the program ended under weston"
        shown=$(frame)
        [ -n "$shown" ] && [ "$shown" = "$last" ] \
            && [ "$(compare -metric AE "$runtime/shot.png" "$runtime/last.png" null: 2>&1 || true)" = "0" ] && break
        last=$shown
        cp "$runtime/shot.png" "$runtime/last.png"
        sleep 0.2
    done
    [ -n "$shown" ] || fail "the window did not appear under weston"
    read -r left top <<<"$(sed 's/^[0-9]*x[0-9]*+\([0-9]*\)+\([0-9]*\)$/\1 \2/' <<<"$shown")"
}

# Clicks at a point of the frame.
click_frame() {
    xdotool mousemove $((left + $1)) $((top + $2))
    sleep 0.1
    xdotool click --repeat "${3:-1}" --delay 40 1
    sleep 0.5
}

# Qt's title bar: the window's right edge less 8 pixels, then 18-pixel buttons
# 5 pixels apart (close, maximise, minimise), centred in the 30-pixel bar.
close_at=603
maximise_at=580
minimise_at=557

# With the program's own choice, and with the user's.
while IFS='|' read -r setting gl; do
    start_under_weston ${setting:+"$setting"}
    what="under weston${setting:+ with $setting}"
    [[ $shown == 620x363+* ]] || fail "$what the window with its frame is $shown, not 620x363 (614x330, a 30-pixel title bar and 3-pixel borders)"
    convert "$runtime/shot.png" -crop "614x330+$((left + 3))+$((top + 30))" +repage "$runtime/on-wayland.png"
    differ=$(compare -metric AE "$runtime/on-wayland.png" "$runtime/on-x.png" null: 2>&1 || true)
    [ "$differ" = "0" ] || fail "$what the client area differs from X in $differ pixels"
    # The title, darker than the light bar (black, or grey while the window
    # is not active), in its middle third only.
    for part in "206x22+207+4:title" "150x22+30+4:nothing" "150x22+360+4:nothing"; do
        darkest=$(convert "$runtime/shot.png" -crop "$(awk -F'[x+:]' -v l="$left" -v t="$top" \
            '{ printf "%dx%d+%d+%d", $1, $2, $3 + l, $4 + t }' <<<"$part")" +repage \
            -colorspace gray -format '%[fx:int(minima*255)]' info:)
        case "${part##*:}" in
        title) [ "$darkest" -lt 215 ] || fail "$what the title bar shows no title (darkest grey $darkest)" ;;
        nothing) [ "$darkest" -ge 215 ] || fail "$what the title bar has something dark at ${part%%:*}" ;;
        esac
    done
    memory=$(resident "$pid")
    if [ "$gl" = "gl" ]; then
        gl_driver_mapped "$pid" || fail "$what the user's choice of Qt's GL integration was not used"
    else
        gl_driver_mapped "$pid" && fail "$what the GL driver is loaded"
        # A sanitizer build's memory is mostly the sanitizer's, which grows
        # with every allocation: its figures say nothing of the program's.
        if [ "$sanitized" = no ]; then
            [ "$memory" -le $((on_x + 6 * 1024)) ] \
                || fail "$what the program takes $((memory / 1024)) MiB resident against $((on_x / 1024)) MiB on X"
        fi
    fi
    echo "wayland-frame: $what: $shown, $((memory / 1024)) MiB resident (on X $((on_x / 1024)) MiB; sanitizer build: $sanitized)"

    click_frame "$maximise_at" 15
    [ "$(frame)" = "$shown" ] || fail "$what the maximise button changed the window to $(frame)"
    click_frame 100 15 2
    [ "$(frame)" = "$shown" ] || fail "$what a double-click on the title changed the window to $(frame)"
    click_frame "$close_at" 15
    ended "$what the title bar's close button"
done <<'EOF'
|
QT_WAYLAND_CLIENT_BUFFER_INTEGRATION=wayland-egl|gl
EOF

# Minimise hides the window; it is still running.
start_under_weston
click_frame "$minimise_at" 15
[ -z "$(frame)" ] || fail "the minimise button left the window on the output: $(frame)"
kill -0 "$pid" 2>/dev/null || fail "the program ended when minimised"
echo "wayland-frame: title, client area, memory, maximise, double-click, minimise and close check out"
