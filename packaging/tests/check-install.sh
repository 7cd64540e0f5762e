#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a scratch root as a distribution would, then checks
# the desktop integration: the desktop entry and the AppStream metadata are
# valid, and they point at the installed program and icons.
set -euo pipefail
build=$1 id=$2
root=
trap '[ -z "$root" ] || rm -rf "$root"' EXIT
root=$(mktemp -d)
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
usr=$root/usr
desktop=$usr/share/applications/$id.desktop
metainfo=$usr/share/metainfo/$id.metainfo.xml

desktop-file-validate "$desktop"
appstreamcli validate --no-net --pedantic "$metainfo"
appstreamcli validate-tree --no-net "$root"

entry() { sed -n "s/^$1=//p" "$desktop"; }
exec=$(entry Exec)
[ -x "$usr/bin/$exec" ] || fail "the desktop entry starts '$exec', which is not installed in bin"
grep -q "<binary>$exec</binary>" "$metainfo" || fail "the metadata does not provide the binary '$exec'"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" \
    || fail "the metadata does not launch $id.desktop"

# Every icon size is installed under the entry's icon name, and each picture
# has the size of its folder.
icon=$(entry Icon)
for size in 16 32 64; do
    png=$usr/share/icons/hicolor/${size}x$size/apps/$icon.png
    [ -f "$png" ] || fail "no ${size}x$size icon named '$icon'"
    file -b "$png" | grep -q "^PNG image data, $size x $size," || fail "$png: $(file -b "$png")"
done

# The copyright file is installed, and every licence text it points at in
# the package's documentation folder is installed as it is in LICENSES/.
source=$(realpath "$(dirname "$0")/../..")
cmp -s "$source/packaging/copyright" "$usr/share/doc/quelvara/copyright" || fail "the copyright file is not installed"
mapfile -t texts < <(grep -o '/usr/share/doc/quelvara/[A-Za-z0-9.+-]*\.txt' "$source/packaging/copyright" | sort -u)
[ ${#texts[@]} -gt 0 ] || fail "the copyright file points at no licence text in the package"
for text in "${texts[@]}"; do
    cmp -s "$source/LICENSES/$(basename "$text")" "$root$text" || fail "$text is not LICENSES/$(basename "$text")"
done
echo "desktop entry, metadata, program, icons, copyright file and ${#texts[@]} licence texts are installed and valid"
