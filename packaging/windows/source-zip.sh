#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the companion of the Windows zip: the complete corresponding source
# of quelvara.exe, which links Qt statically. The GPL asks it for the program
# and the LGPL for Qt: with it, anyone can build the program again, with Qt as
# it is or changed, and link the two anew.
#
#   source-zip.sh WINDOWS_BUILD_DIR VERSION STATIC_QT_PREFIX
#
# The zip, WINDOWS_BUILD_DIR/quelvara-VERSION-windows-x64-source.zip, holds
#  - quelvara-VERSION/: the files Git tracks, as they are in this tree (a file
#    not yet added is left out and named, so that nothing private is
#    published by mistake), build scripts included: dev.sh, CMakePresets.json, cmake/mingw-w64.cmake
#    and packaging/windows/static-qt.sh, which builds the static Qt;
#  - qt6-base/: Debian's source package of the Qt that was linked (.dsc and
#    its tarballs), as static-qt.sh kept it beside the static Qt, or fetched
#    again with apt-get if that Qt was built before it kept its source.
set -euo pipefail
build=$(realpath "$1")
version=$2
prefix=$3
top=$(cd "$(dirname "$0")/../.." && pwd)
say() { printf 'source-zip: %s\n' "$*" >&2; }

source_dir=$prefix/source
if ! compgen -G "$source_dir/qt6-base_*.dsc" >/dev/null; then
    # The same version static-qt.sh builds: the host's Qt.
    qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
    say "fetching the source of qt6-base $qt_version into $source_dir"
    mkdir -p "$source_dir.part"
    (cd "$source_dir.part" && apt-get source -q --download-only --only-source "qt6-base=$qt_version" >&2)
    rm -rf "$source_dir"
    mv "$source_dir.part" "$source_dir"
fi

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
tree=$stage/quelvara-$version
mkdir -p "$tree" "$stage/qt6-base"
if git -C "$top" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    # The files git tracks, as they are in the working tree (the build used
    # them so); files git does not track are never published, only named.
    untracked=$(git -C "$top" ls-files --others --exclude-standard)
    [ -z "$untracked" ] || say "not in the source zip, as git does not track them: $(tr '\n' ' ' <<<"$untracked")"
    (cd "$top" && git ls-files -z --cached |
        while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
        tar --null -T - -cf -) | tar -xf - -C "$tree"
else
    # Unpacked from a source zip: everything but builds.
    (cd "$top" && tar --exclude=./build --exclude=./out -cf - .) | tar -xf - -C "$tree"
fi
cp "$source_dir"/qt6-base_* "$stage/qt6-base/"

zip=$build/quelvara-$version-windows-x64-source.zip
rm -f "$zip"
(cd "$stage" && zip -q -r -X "$zip" "quelvara-$version" qt6-base)
say "wrote $zip"
