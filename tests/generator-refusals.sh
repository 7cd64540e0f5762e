#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# The generator empties the folders it writes into, so a missing or mistyped
# --out must end with a message and leave every file where it was; a page
# that does not fit is refused with its place named.
set -euo pipefail
generator=$1 sources=$2 font=$3 bold=$4 symbols=$5 greek=$6 built=$7
work=
trap 'rm -rf ${work:+"$work"}' EXIT
work=$(mktemp -d)
mkdir "$work/cwd" "$work/someone"
touch "$work/cwd/keep.txt" "$work/someone/keep.txt"
export QT_QPA_PLATFORM=offscreen
fonts=(--font "$font" --bold-font "$bold" --symbol-font "$symbols" --greek-font "$greek")

refused() { # expected words of the message, then the command
    local words=$1
    shift
    local status=0
    message=$(cd "$work/cwd" && "$generator" "$@" 2>&1) || status=$?
    if [[ $status -ne 1 || $message != *"$words"* ]]; then
        echo "FAIL: $* gave status $status and: $message" >&2
        exit 1
    fi
}

refused "--out is missing" generate --sources "$sources" "${fonts[@]}"
refused "--out is missing" generate --sources "$sources" --out "" "${fonts[@]}"
refused "--out is missing" web --in "$built" --sources "$sources"
refused "--in is missing" web --sources "$sources" --out "$work/site"
refused "not a site folder" web --in "$built" --sources "$sources" --out "$work/someone"
# Pictures that are not what the site is made from are named.
cp -r "$built" "$work/in"
cp "$work/in/banner.bmp" "$work/in/captions.bmp"
refused "captions.bmp: not the caption cells" web --in "$work/in" --sources "$sources" --out "$work/wrong"
# A page whose text runs under a shown hand, or into another block, is
# refused and named.
cp -r "$sources" "$work/src"
printf '[text 370 226 30]\nx\n' >>"$work/src/pages/Tk1.page"
refused "Tk1.page: at 1× something is drawn at (3" generate --sources "$work/src" --out "$work/out" "${fonts[@]}"
cp "$sources/pages/Tk1.page" "$work/src/pages/Tk1.page"
printf '[text 200 12 100]\nx\n' >>"$work/src/pages/Vlas.page"
refused "Vlas.page: the text block at (10, 10) and the text block at (200, 12) overlap" \
    generate --sources "$work/src" --out "$work/out" "${fonts[@]}"
for kept in cwd/keep.txt someone/keep.txt; do
    [[ -f $work/$kept ]] || { echo "FAIL: $kept was removed" >&2; exit 1; }
done

# A folder the site was written into before is written again.
"$generator" web --in "$built" --sources "$sources" --out "$work/site"
touch "$work/site/stale.png"
"$generator" web --in "$built" --sources "$sources" --out "$work/site"
[[ -f $work/site/index.html && ! -e $work/site/stale.png ]] || { echo "FAIL: the site was not rewritten" >&2; exit 1; }
echo "every refusal named what was wrong and kept the files"
