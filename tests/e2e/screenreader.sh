#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the real program with the desktop's accessibility bus, as it runs
# beside a screen reader, and checks through that bus what a screen reader
# would read and press.
#   screenreader.sh QUELVARA GENERATOR SOURCES PLAN_TOOL
# PLAN_TOOL is quelvara-tour-plan, which prints the entries and the walk.
set -euo pipefail
program=$(realpath "$1")
generator=$(realpath "$2")
sources=$(realpath "$3")
plan_tool=$(realpath "$4")
here=$(dirname "$(realpath "$0")")
work=

source "$here/virtual-display.sh"
trap 'stop_virtual_display; [ -z "$work" ] || rm -rf "$work"' EXIT
work=$(mktemp -d)
start_virtual_display || { echo "screenreader: FAIL: no virtual X server" >&2; exit 1; }

# The walk, and what each page on it should read, from the page sources.
"$plan_tool" >"$work/plan.tsv"
mapfile -t pages < <(awk -F'\t' '$1 == "step" && !seen[$3]++ { print $3 }' "$work/plan.tsv")
for page in "${pages[@]}"; do
    QT_QPA_PLATFORM=offscreen "$generator" spoken-text --sources "$sources" --page "$page" >"$work/$page.txt"
done

# A session bus of its own, with the accessibility bus on it.
dbus-run-session -- bash -c '
    set -euo pipefail
    /usr/libexec/at-spi-bus-launcher --launch-immediately &
    launcher=$!
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$1" &
    program=$!
    status=0
    expected=()
    for page in ${4}; do expected+=("$page=$3/$page.txt"); done
    /usr/bin/python3 "$2/screenreader.py" "$3/plan.tsv" "${expected[@]}" || status=$?
    # Exit, pressed through the bus, ends the program with status 0.
    for _ in $(seq 100); do kill -0 "$program" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$program" 2>/dev/null; then
        echo "screenreader: FAIL: the program still runs after Exit" >&2
        kill "$program"
        status=1
    elif ! wait "$program"; then
        echo "screenreader: FAIL: the program ended with a non-zero status" >&2
        status=1
    fi
    kill "$launcher" 2>/dev/null || true
    exit "$status"
' screenreader "$program" "$here" "$work" "${pages[*]}"
