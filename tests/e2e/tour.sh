#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the real program on a virtual X server and uses it as a person would:
# clicks every menu entry and every arrow with xdotool, saves a screenshot of
# every state and one contact sheet of them all, and ends with Exit.
#
#   tour.sh QUELVARA OUT_DIR                  take the tour, save the pictures
#   tour.sh QUELVARA OUT_DIR --check PICTURES also check every state against the
#                                             page bitmaps in PICTURES, the
#                                             double-click, a hidden arrow,
#                                             Exit and the window manager's
#                                             close, and take the same walk by
#                                             keys alone (below)
#
# The walk by keys (with --check, on X and under Wine) starts the program
# again and reaches every state of the walk with xdotool's keys only: Tab and
# Shift+Tab to the entry or hand, Enter, Space or the keypad's Enter on it,
# or a paging key (Right, Page Down, Left, Page Up) for a hand. Where the
# focus is, the script works out itself from the design: the entries top to
# bottom by their places, then the hands shown, left before right; a pressed
# hand passes the focus to the new page's hand on its side, else the other
# hand, else the chapter's entry. Every state's screenshot (OUT_DIR/keys/)
# must be the click walk's, but for the focus mark, which must be there and
# only inside the focused control's cell. Keys that are not the program's
# (Escape, Ctrl+W, Ctrl+Q, F4) change nothing, a click hides the mark, and
# Enter on Exit ends the program with status 0.
#
# Where the controls are and which way to walk come from the program's own
# tables, printed by quelvara-tour-plan (QUELVARA_TOUR_PLAN; by default the
# one built beside the program).
#
# QUELVARA_TOUR_COMPOSITOR=weston takes the tour under Wayland: weston runs
# on the virtual X server (its X11 output, drawn without GL, so its pixels are
# exactly the program's) with its kiosk shell, which shows the one window at
# the output's top-left without a frame, and passes xdotool's clicks on.
#
# QUELVARA_TOUR_SAME_AS, when set, is the folder of an earlier tour (the one
# on X): every state must be the same pixels as there. Three parts of the
# window are compared apart, and a difference names its part: the page side
# (left of the red rule: banner, page, arrows, rules and background), the
# sunken frames of its two picture boxes, and the menu (right of the rule).
# QUELVARA_TOUR_MAY_DIFFER lists parts ("frames", "menu") whose differences
# are only reported, on standard error and in OUT_DIR/differences.txt.
#
# QUELVARA_TOUR_SCALE=2 takes the tour with QT_SCALE_FACTOR=2 on a larger
# screen: the screenshots are the window at twice the size, for the web
# site's comparison at a device scale of 2. The checks of --check are made at
# the real size only.
#
# QUELVARA_TOUR_WRAPPER, when set, is a command the program is run under,
# split at spaces (valgrind, strace, ...); every wait then lasts
# QUELVARA_TOUR_SLOWDOWN times as long, 10 times unless set.
set -euo pipefail

program=$(realpath "$1")
out=$2
check=${4:-}
[ "${3:-}" = "--check" ] || check=
here=$(dirname "$(realpath "$0")")
scale=${QUELVARA_TOUR_SCALE:-1}
if [ "$scale" != 1 ]; then
    [ -z "$check" ] || { echo "tour: --check is made at the real size only" >&2; exit 2; }
    export QT_SCALE_FACTOR=$scale VIRTUAL_SCREEN=${VIRTUAL_SCREEN:-2048x1536x24}
fi
mkdir -p "$out"
rm -f "$out"/state-*.png

fail() {
    echo "tour: FAIL: $*" >&2
    declare -F virtual_display_log >/dev/null && virtual_display_log >&2
    exit 1
}

plan_tool=${QUELVARA_TOUR_PLAN:-$(dirname "$program")/../tests/quelvara-tour-plan}
[ -x "$plan_tool" ] || fail "$plan_tool, which prints the walk, is not built"
plan=$("$plan_tool") || fail "$plan_tool failed"

read -ra wrapper <<<"${QUELVARA_TOUR_WRAPPER:-}"
if [ ${#wrapper[@]} -gt 0 ] || [ -n "${QUELVARA_TOUR_SLOWDOWN:-}" ]; then
    slowdown=${QUELVARA_TOUR_SLOWDOWN:-10}
    sleep() { command sleep "$(awk -v seconds="$1" -v factor="$slowdown" 'BEGIN { print seconds * factor }')"; }
fi

source "$here/virtual-display.sh"
pid=
compositor=
runtime=
work=
cleanup() {
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
    if [ -n "$compositor" ]; then kill "$compositor" 2>/dev/null || true; fi
    stop_virtual_display
    wait 2>/dev/null || true
    [ -n "$runtime" ] && rm -rf "$runtime"
    [ -n "$work" ] && rm -rf "$work"
}
trap cleanup EXIT
# The tour's scratch pictures, and whatever the programs it runs make in the
# temporary folder, go into a folder of its own.
work=$(mktemp -d)
export TMPDIR=$work
start_virtual_display || { echo "tour: FAIL: no virtual X server" >&2; exit 1; }

if [ "${QUELVARA_TOUR_COMPOSITOR:-}" = "weston" ]; then
    runtime=$(mktemp -d)
    chmod 700 "$runtime"
    XDG_RUNTIME_DIR=$runtime weston --backend=x11-backend.so --use-pixman --width=1024 --height=768 \
        --shell=kiosk-shell.so --socket=quelvara-tour --idle-time=0 >"$runtime/weston.log" 2>&1 &
    compositor=$!
    for _ in $(seq 200); do [ -S "$runtime/quelvara-tour" ] && break; sleep 0.05; done
    [ -S "$runtime/quelvara-tour" ] || fail "weston did not start: $(tail -n 5 "$runtime/weston.log")"
fi

# Under weston the window is not an X window: it is there once the output's
# top-left shows the start screen's red rule along the client area's top.
start_under_weston() {
    XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=quelvara-tour QT_QPA_PLATFORM=wayland "${wrapper[@]}" "$program" &
    pid=$!
    window=
    for _ in $(seq 400); do
        [ "$(import -window root -crop 153x1+0+0 +repage -depth 8 -format '%k %[hex:p{0,0}]' info: 2>/dev/null)" = "1 FF0000" ] \
            && window=weston && break
        sleep 0.05
    done
    [ -n "$window" ] || fail "the window did not appear under weston"
    left=0
    top=0
    sleep 0.3
}

start() {
    [ -n "$compositor" ] && { start_under_weston; return; }
    "${wrapper[@]}" "$program" &
    pid=$!
    wait_for_window "$pid" 1200 || fail "the window did not appear"
    eval "$(xdotool getwindowgeometry --shell "$window")"
    left=$X
    top=$Y
    sleep 0.3
}

# Waits for the program to end and checks its exit status.
ended() {
    local status=0
    for _ in $(seq 400); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
    kill -0 "$pid" 2>/dev/null && fail "$1: the program is still running"
    wait "$pid" || status=$?
    pid=
    [ "$status" -eq 0 ] || fail "$1: exit status $status"
}

# Client-area points of the controls.
declare -A at=()
while IFS=$'\t' read -r _ control x y; do at[$control]="$x $y"; done < <(grep $'^at\t' <<<"$plan")

# Weston draws the pointer into its output, where X keeps it out of a
# screenshot; it is moved off the window first.
pointer_aside() {
    [ -n "$compositor" ] || return 0
    xdotool mousemove 1000 700
    sleep 0.1
}

shot() {
    pointer_aside
    import -window root -crop "$((614 * scale))x$((330 * scale))+$left+$top" +repage "$1"
}

click() {
    local x y
    read -r x y <<<"${at[$1]}"
    xdotool mousemove $((left + x * scale)) $((top + y * scale))
    sleep 0.1
    xdotool click "${2:-1}"
    sleep 0.3
}

# The page area's top, above the arrows, must be the page's bitmap exactly.
# A busy machine may take a moment to repaint, so look again for a while.
page_is() {
    [ -n "$check" ] || return 0
    local shown expected differ
    shown=$(mktemp --suffix=.png)
    expected=$(mktemp --suffix=.png)
    convert "$check/$2.bmp" -crop 405x224+0+0 +repage "$expected"
    pointer_aside
    for _ in $(seq 50); do
        import -window root -crop "405x224+$((left + 10))+$((top + 66))" +repage "$shown"
        differ=$(compare -metric AE "$shown" "$expected" null: 2>&1 || true)
        [ "$differ" = "0" ] && break
        sleep 0.1
    done
    rm -f "$shown" "$expected"
    [ "$differ" = "0" ] || fail "after $1 the page area is not $2 ($differ pixels differ)"
}

# After step $count, a press of CONTROL that shows PAGE: the page area is
# checked, and the screenshot, named after the step, goes into FOLDER and is
# compared by COMPARE (given the file's name). The name stays in last_step.
step_is() {
    local control=$1 page=$2 said=$3 folder=$4 compare=$5
    page_is "$said" "$page"
    last_step=$(printf 'state-%02d-%s-%s.png' "$count" "$control" "$page")
    shot "$folder/$last_step"
    "$compare" "$last_step"
}

rm -f "$out/differences.txt"
# ImageMagick drawing commands that paint the picture boxes' frames over.
frames_covered=()
while IFS=$'\t' read -r _ _ x y w h b; do
    frames_covered+=(-draw "rectangle $x,$y $((x + w - 1)),$((y + b - 1))"
        -draw "rectangle $x,$((y + h - b)) $((x + w - 1)),$((y + h - 1))"
        -draw "rectangle $x,$y $((x + b - 1)),$((y + h - 1))"
        -draw "rectangle $((x + w - b)),$y $((x + w - 1)),$((y + h - 1))")
done < <(grep $'^frame\t' <<<"$plan")

same_as_before() {
    [ -n "${QUELVARA_TOUR_SAME_AS:-}" ] || return 0
    local shown=$out/$1 earlier=$QUELVARA_TOUR_SAME_AS/$1 part name one other geometry differ
    local shown_covered earlier_covered
    shown_covered=$(mktemp --suffix=.png)
    earlier_covered=$(mktemp --suffix=.png)
    convert "$shown" -fill magenta +antialias "${frames_covered[@]}" "$shown_covered"
    convert "$earlier" -fill magenta +antialias "${frames_covered[@]}" "$earlier_covered"
    # With the page side the same, whatever differs left of the rule is in
    # the frames.
    for part in "page side:$shown_covered:$earlier_covered:424x330+0+0" "frames:$shown:$earlier:424x330+0+0" \
        "menu:$shown:$earlier:190x330+424+0"; do
        IFS=: read -r name one other geometry <<<"$part"
        differ=$(compare -metric AE "$one[$geometry]" "$other[$geometry]" null: 2>&1 || true)
        [ "$differ" = "0" ] && continue
        if [[ " ${QUELVARA_TOUR_MAY_DIFFER:-} " == *" $name "* ]]; then
            echo "$1: $differ pixels of the $name differ from $earlier" | tee -a "$out/differences.txt" >&2
            continue
        fi
        rm -f "$shown_covered" "$earlier_covered"
        fail "$1: $differ pixels of the $name differ from $earlier"
    done
    rm -f "$shown_covered" "$earlier_covered"
}

# The pointer over CONTROL must be the cursor picture CURSOR, pixel for pixel,
# with the hotspot of its source grid: the arrow's tip, an opaque pixel.
pointer_is() {
    [ -n "$check" ] && [ -z "$compositor" ] || return 0
    local control=$1 cursor=$2 x y hotspot shown expected differ= hot_x= hot_y=
    read -r x y <<<"${at[$control]}"
    hotspot=$(awk '$1 == "hotspot" { print $2, $3 }' "$here/../../assets/icons/arrow.cursor")
    shown=$(mktemp --suffix=.pam)
    expected=$(mktemp --suffix=.png)
    convert "$check/$cursor" -background magenta -flatten "$expected"
    xdotool mousemove $((left + x)) $((top + y))
    for _ in $(seq 50); do
        sleep 0.1
        read -r hot_x hot_y < <(/usr/bin/python3 "$here/pointer-image.py" "$shown") || continue
        [ "$hot_x $hot_y" = "$hotspot" ] || continue
        convert "$shown" -background magenta -flatten "$shown.png"
        differ=$(compare -metric AE "$shown.png" "$expected" null: 2>&1 || true)
        [ "$differ" = "0" ] && break
    done
    [ "$hot_x $hot_y" = "$hotspot" ] || fail "over $control the pointer's hotspot is ($hot_x, $hot_y), not (${hotspot/ /, })"
    [ "$differ" = "0" ] || fail "over $control the pointer is not $cursor ($differ pixels differ)"
    [ "$(convert "$shown" -format "%[fx:int(255*p{$hot_x,$hot_y}.a)]" info:)" = "255" ] ||
        fail "over $control the pointer's hotspot is not on its tip: the pixel there is not opaque"
    rm -f "$shown" "$shown.png" "$expected"
}

# Pixels of the start screen at the designed places: the rules' end points,
# the frames' inner corners, the labels' corners and the background.
layout_is_as_designed() {
    [ -n "$check" ] || return 0
    local file=$1 expected point x y colour
    expected=(
        "424,8:red" "424,320:red" "0,0:red" "152,0:red" "448,56:red" "600,56:red" "8,56:red" "416,56:red"
        "448,280:red" "600,280:red" "425,150:teal" "613,329:teal" "3,3:teal"
        "10,66:black" "414,318:black"
        "472,16:black" "560,40:black" "456,80:black" "608,104:black" "448,192:black" "488,296:black" "528,320:black"
    )
    for point in "${expected[@]}"; do
        x=${point%%,*}; y=${point#*,}; y=${y%%:*}
        colour=$(convert "$file" -format "%[hex:p{$x,$y}]" info:)
        case "${point##*:}" in
        red) [ "$colour" = "FF0000" ] ;;
        teal) [ "$colour" = "008080" ] ;;
        black) [ "$colour" = "000000" ] ;;
        esac || fail "the start screen has $colour at ($x, $y), expected ${point##*:}"
    done
}

start
count=0
shot "$out/state-00-start.png"
same_as_before state-00-start.png
layout_is_as_designed "$out/state-00-start.png"
# The menu's first entry shows the black arrow, the other entries and the
# window the red one.
pointer_is Label1 cursor-red.cur
pointer_is Label5 cursor-black.cur
while IFS=$'\t' read -r _ control page _; do
    count=$((count + 1))
    click "$control"
    step_is "$control" "$page" "$control" "$out" same_as_before
done < <(grep $'^step\t' <<<"$plan")

if [ -n "$check" ]; then
    # A click where a hidden arrow would be changes nothing.
    before=$(mktemp --suffix=.png)
    after=$(mktemp --suffix=.png)
    shot "$before"
    click I1
    shot "$after"
    [ "$(compare -metric AE "$before" "$after" null: 2>&1 || true)" = "0" ] || fail "a hidden arrow answered a click"
    rm -f "$before" "$after"

    # Double-clicking I1 on Tk1 shows Tk2, not Tk3.
    click Label3
    read -r x y <<<"${at[I1]}"
    xdotool mousemove $((left + x)) $((top + y))
    sleep 0.1
    xdotool click --repeat 2 --delay 40 1
    sleep 0.3
    page_is "a double-click on I1" Tk2
fi

click Label6
ended "Exit"

if [ -n "$check" ] && [ -z "$compositor" ]; then
    # Closing from the window manager ends the program the same way.
    start
    click Label4
    /usr/bin/python3 "$here/close-window.py" "$window" || fail "the window manager's close could not be asked"
    ended "the window manager's close"
fi

# The walk by keys. Under a compositor the keys would go to it, not to the
# program, so this is done on X (and under Wine, which runs on X).
if [ -n "$check" ] && [ -z "$compositor" ]; then
    rm -rf "$out/keys"
    mkdir -p "$out/keys"
    declare -A cell=() side_of=() entry_at=()
    while IFS=$'\t' read -r _ control x y w h; do cell[$control]="$x $y $w $h"; done < <(grep $'^cell\t' <<<"$plan")
    while IFS=$'\t' read -r _ control side; do side_of[$control]=$side; done < <(grep $'^arrow\t' <<<"$plan")
    # The entries top to bottom, by the top of their cells.
    entry_names=" $(grep $'^entry\t' <<<"$plan" | cut -f2 | tr '\n' ' ') "
    mapfile -t entries < <(grep $'^cell\t' <<<"$plan" |
        awk -F'\t' -v names="$entry_names" 'index(names, " " $2 " ") { print $4, $2 }' | sort -n | cut -d' ' -f2)
    [ ${#entries[@]} -eq 7 ] || fail "the plan lists ${#entries[@]} entries, not 7"
    # A hand's cell is the one of any arrow on its side.
    for control in "${!side_of[@]}"; do cell[hand-${side_of[$control]}]=${cell[$control]}; done

    # The controls that take the focus, given the sides of the hands shown.
    order_for() {
        order=("${entries[@]}")
        [[ ",$1," == *",left,"* ]] && order+=(hand-left)
        [[ ",$1," == *",right,"* ]] && order+=(hand-right)
        return 0
    }
    index_of() {
        local i
        for i in "${!order[@]}"; do [ "${order[$i]}" = "$1" ] && { echo "$i"; return; }; done
        echo -1
    }
    press() {
        xdotool key --delay 60 "$@"
        sleep 0.3
    }
    # Moves the focus to TARGET with Tab or Shift+Tab, whichever is the
    # shorter way round.
    focus_on() {
        local target=$1 from to n forward backward
        to=$(index_of "$target")
        n=${#order[@]}
        from=$(index_of "$focus")
        if [ "$from" -lt 0 ]; then
            # Nothing has the focus yet: Tab goes to the first control,
            # Shift+Tab to the last.
            forward=$((to + 1)); backward=$((n - to))
        else
            forward=$(((to - from + n) % n)); backward=$(((from - to + n) % n))
        fi
        if [ "$forward" -le "$backward" ]; then
            [ "$forward" -gt 0 ] && press $(printf 'Tab %.0s' $(seq "$forward"))
        else
            press $(printf 'shift+Tab %.0s' $(seq "$backward"))
        fi
        focus=$target
    }
    # The key screenshot NAME must be the click walk's, but for the mark in
    # the focused control's cell.
    same_but_the_mark() {
        local name=$1 keys=$out/keys/$1 clicks=$out/$1 x y w h differ inside
        read -r x y w h <<<"${cell[$focus]}"
        local cover=(-fill magenta -draw "rectangle $x,$y $((x + w - 1)),$((y + h - 1))")
        convert "$keys" "${cover[@]}" "$out/keys/covered-keys.png"
        convert "$clicks" "${cover[@]}" "$out/keys/covered-clicks.png"
        differ=$(compare -metric AE "$out/keys/covered-keys.png" "$out/keys/covered-clicks.png" null: 2>&1 || true)
        rm -f "$out/keys/covered-keys.png" "$out/keys/covered-clicks.png"
        [ "$differ" = "0" ] || fail "keys, $name: $differ pixels outside the focused $focus differ from the click walk"
        inside=$(compare -metric AE "$keys[${w}x${h}+$x+$y]" "$clicks[${w}x${h}+$x+$y]" null: 2>&1 || true)
        [ "$inside" != "0" ] || fail "keys, $name: no focus mark on $focus"
    }

    start
    xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowactivate --sync "$window"
    sleep 0.3
    shot "$out/keys/state-00-start.png"
    [ "$(compare -metric AE "$out/keys/state-00-start.png" "$out/state-00-start.png" null: 2>&1 || true)" = "0" ] ||
        fail "keys: before any key the window is not the click walk's start"
    focus=none
    sides=-
    chapter=
    order_for "$sides"
    count=0
    activations=(Return space KP_Enter)
    paging_forward=(Right Next)
    paging_back=(Left Prior)
    while IFS=$'\t' read -r _ control page new_sides; do
        count=$((count + 1))
        if [ -z "${side_of[$control]:-}" ]; then
            focus_on "$control"
            press "${activations[$((count % 3))]}"
            chapter=$control
        else
            hand_side=${side_of[$control]}
            if [ $((count % 2)) -eq 0 ]; then
                focus_on "hand-$hand_side"
                press "${activations[$((count % 3))]}"
            elif [ "$hand_side" = right ]; then
                press "${paging_forward[$((count / 2 % 2))]}"
            else
                press "${paging_back[$((count / 2 % 2))]}"
            fi
            # A hand with the focus that is hidden passes it on.
            if [[ $focus == hand-* ]]; then
                old=${focus#hand-}
                if [[ ",$new_sides," == *",$old,"* ]]; then
                    :
                elif [ "$new_sides" != "-" ]; then
                    focus=hand-${new_sides%%,*}
                else
                    focus=$chapter
                fi
            fi
        fi
        sides=$new_sides
        order_for "$sides"
        step_is "$control" "$page" "keys to $control" "$out/keys" same_but_the_mark
    done < <(grep $'^step\t' <<<"$plan")

    # Keys that are not the program's change nothing and end nothing.
    press Escape ctrl+w ctrl+q F4
    kill -0 "$pid" 2>/dev/null || fail "keys: Escape, Ctrl+W, Ctrl+Q or F4 ended the program"
    shot "$out/keys/after-other-keys.png"
    [ "$(compare -metric AE "$out/keys/after-other-keys.png" "$out/keys/$last_step" null: 2>&1 || true)" = "0" ] ||
        fail "keys: Escape, Ctrl+W, Ctrl+Q or F4 changed the window"
    # A click on the background hides the mark: the window is the click
    # walk's last state exactly.
    xdotool mousemove $((left + 600)) $((top + 150))
    sleep 0.1
    xdotool click 1
    sleep 0.3
    shot "$out/keys/after-a-click.png"
    [ "$(compare -metric AE "$out/keys/after-a-click.png" "$out/$last_step" null: 2>&1 || true)" = "0" ] ||
        fail "keys: after a click the window is not the click walk's (the focus mark stays?)"
    focus_on Label6
    press Return
    ended "Enter on Exit"
    echo "tour: $count states reached by keys alone, each the click walk's but for the focus mark"
fi

montage -label '%t' "$out"/state-*.png -tile 3x -geometry +6+6 -background '#202028' -fill white -pointsize 14 \
    -font "$here/../../assets/fonts/QuelvaraSans-Regular.ttf" \
    "$out/tour.png"
echo "tour: $((count + 1)) states saved in $out; contact sheet $out/tour.png"
