#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the real program beside the Orca screen reader on a virtual X server
# and checks from Orca's own log that every page of the tour is spoken once,
# in order, in Slovak (see orca.py).
#   orca.sh QUELVARA GENERATOR SOURCES PLAN_TOOL
# PLAN_TOOL is quelvara-tour-plan, which prints the entries and the walk.
set -euo pipefail
program=$(realpath "$1")
generator=$(realpath "$2")
sources=$(realpath "$3")
plan_tool=$(realpath "$4")
here=$(dirname "$(realpath "$0")")
work=
keep=

source "$here/virtual-display.sh"
trap 'stop_virtual_display; [ -n "$keep" ] || [ -z "$work" ] || rm -rf "$work"' EXIT
work=$(mktemp -d)
start_virtual_display || { echo "orca: FAIL: no virtual X server" >&2; exit 1; }

# The walk, and what each page on it should read, from the page sources.
"$plan_tool" >"$work/plan.tsv"
mkdir "$work/texts" "$work/session"
for page in $(awk -F'\t' '$1 == "step" && !seen[$3]++ { print $3 }' "$work/plan.tsv"); do
    QT_QPA_PLATFORM=offscreen "$generator" spoken-text --sources "$sources" --page "$page" >"$work/texts/$page.txt"
done

# Qt's libraries keep no frame pointers, so under the address sanitizer only a
# full unwind shows which part of Qt made an allocation; the suppression of the
# screen-reader bridge's key-event copies (tests/robustness/lsan.supp) needs it.
[ -z "${ASAN_OPTIONS:-}" ] || export ASAN_OPTIONS="$ASAN_OPTIONS:fast_unwind_on_malloc=0"

# The whole session has one time limit more, should a wait inside hang.
status=0
timeout --kill-after=10 420 /usr/bin/python3 "$here/orca.py" "$work/session" "$program" "$work/plan.tsv" \
    "$work/texts" || status=$?
if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    echo "orca: FAIL: the session did not end within 420 s" >&2
fi
if [ "$status" -ne 0 ]; then
    # The logs stay for a look.
    keep=1
    echo "orca: the session's logs are in $work/session" >&2
fi
exit "$status"
