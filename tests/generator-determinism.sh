#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# The picture generator makes the same bytes every time: two runs match each
# other and the pictures built into the program, and a run leaves nothing else
# in its folder.
set -euo pipefail
generator=$1 sources=$2 font=$3 bold=$4 symbols=$5 greek=$6 built=$7
first= second=
trap 'rm -rf ${first:+"$first"} ${second:+"$second"}' EXIT
first=$(mktemp -d)
second=$(mktemp -d)
# A picture left from an earlier run whose source is gone (another branch
# checked out, a page taken off the list) must not survive a run.
touch "$second/Gone.bmp"
for out in "$first" "$second"; do
    QT_QPA_PLATFORM=offscreen "$generator" generate --sources "$sources" --out "$out" --font "$font" --bold-font "$bold" --symbol-font "$symbols" --greek-font "$greek"
done
diff -r "$first" "$second"
diff -r "$first" "$built"
echo "$(ls "$first" | wc -l) pictures identical across runs and with the build"
