#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows program under Wine takes the same tour as the Linux program
# (tests/e2e/tour.sh, with every check) on a fresh Wine prefix with no host
# font: every state's page side must be the Linux tour's pixels (the frames
# and the menu too, unless QUELVARA_TOUR_MAY_DIFFER lets them differ), the
# pointers and their hotspots the cursor pictures', a double-click on an
# arrow one step, and Exit and the window's close button must end it with
# status 0.
#
#   wine-tour.sh QUELVARA.EXE OUT_DIR PICTURES LINUX_TOUR_DIR
#
# QUELVARA_TOUR_PLAN is the tour plan tool, and QUELVARA_TOUR_MAY_DIFFER the
# parts of the window whose differences from the Linux tour are only
# reported (in OUT_DIR/differences.txt), as for tour.sh.
set -euo pipefail
here=$(dirname "$(realpath "$0")")
[ $# -eq 4 ] || { echo "usage: $0 QUELVARA.EXE OUT_DIR PICTURES LINUX_TOUR_DIR" >&2; exit 2; }
[ -f "$4/state-00-start.png" ] || { echo "wine-tour: FAIL: no Linux tour in $4 to compare with" >&2; exit 1; }

source "$here/wine.sh"
trap stop_wine_prefix EXIT
start_wine_prefix || exit 1

# Wine starts a program in about a second; every wait of the tour stays as
# it is (a wrapper alone would make them ten times as long).
QUELVARA_TOUR_WRAPPER=$wine QUELVARA_TOUR_SLOWDOWN=${QUELVARA_TOUR_SLOWDOWN:-1} QUELVARA_TOUR_SAME_AS=$4 \
    bash "$here/../e2e/tour.sh" "$1" "$2" --check "$3"
