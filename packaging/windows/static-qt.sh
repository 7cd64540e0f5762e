#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds, once, the static Qt for 64-bit Windows that quelvara.exe links
# against, from Debian's own source of the Qt the build machine has, and
# prints the folder it is installed in.
#
# Debian packages no Qt for MinGW. The Qt built here is the release of the
# host's Qt 6 (whose moc, rcc and uic it reuses, through QT_HOST_PATH), with
# only what the program uses: Core, Gui, Widgets, the Windows platform plugin
# and the ICO reader; no OpenGL, no D-Bus, no network.
#
# A static Qt is not relocatable, so it lives at a fixed place outside the
# source tree, in a folder named after everything it depends on: the source
# version, the MinGW compiler, the configure options below and the toolchain
# file. A second call finds it and returns at once.
#
# Progress goes to the standard error; the standard output is the prefix only.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
toolchain=$here/../../cmake/mingw-w64.cmake

say() { printf 'static-qt: %s\n' "$*" >&2; }

sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)

# What of Qt is built. Debian's source leaves out the Wintab headers, hence no
# tablet events; Direct2D stays at its default, as the Windows platform
# plugin's font database needs DirectWrite. Without zstd in this Qt, Qt's
# CMake functions call the host's rcc with --no-zstd for every resource, so
# nothing is compressed in a way this QtCore cannot read.
qt_options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=OFF
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DQT_QMAKE_TARGET_MKSPEC=win32-g++
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_opengl=OFF -DINPUT_opengl=no
    -DFEATURE_dbus=OFF
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_printsupport=OFF
    -DFEATURE_xml=OFF -DFEATURE_concurrent=OFF -DFEATURE_testlib=OFF
    -DFEATURE_tabletevent=OFF
    -DFEATURE_zstd=OFF
    -DFEATURE_gif=OFF -DFEATURE_jpeg=OFF -DFEATURE_ico=ON -DFEATURE_png=ON
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_doubleconversion=OFF
)

qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
compiler=x86_64-w64-mingw32-g++-posix
compiler_version=$(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix 2>/dev/null ||
    "$compiler" --version | head -n 1)
upstream=${qt_version%%+*}
upstream=${upstream%%-*}
# The prefix cannot be moved once built, so its place is fixed: the user's
# home folder as the system knows it, whatever HOME the caller has (CI may
# run with another one, or none), unless QUELVARA_CACHE names another.
home=$(getent passwd "$(id -u)" | cut -d: -f6)
cache=${QUELVARA_CACHE:-${home:-${HOME:?no home folder for the Qt cache: set QUELVARA_CACHE}}/.cache/quelvara}
key=$({
    printf '%s\n' "$qt_version" "$compiler_version" "${qt_options[@]}"
    cat "$toolchain"
} | sha256sum | cut -c 1-12)
prefix=$cache/qt-$upstream-mingw-static-$key

if [ -f "$prefix/.complete" ]; then
    say "reusing $prefix"
    printf '%s\n' "$prefix"
    exit 0
fi

# Debian's sources come from the archive the machine already installs from:
# a deb-src entry with the same addresses, suites and key as its deb entries
# for this release.
ensure_source_entry() {
    if apt-cache showsrc qt6-base 2>/dev/null | grep -q "^Version: $qt_version\$"; then
        return 0
    fi
    local codename entry=/etc/apt/sources.list.d/quelvara-deb-src.sources
    codename=$(. /etc/os-release && printf '%s' "$VERSION_CODENAME")
    local stanzas
    stanzas=$(awk -v codename="$codename" '
        function flush() {
            if (types ~ /(^| )deb( |$)/ && suites ~ ("(^| )" codename "([ -]|$)") && uris != "") {
                printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n", uris, suites, components
                if (signed != "") printf "Signed-By: %s\n", signed
                printf "\n"
            }
            types = uris = suites = components = signed = ""
        }
        FNR == 1 { flush() }
        /^[ \t]*#/ { next }
        /^[ \t]*$/ { flush(); next }
        { field = $1; sub(/:$/, "", field); $1 = ""; sub(/^ +/, "") }
        field == "Types" { types = $0 }
        field == "URIs" { uris = $0 }
        field == "Suites" { suites = $0 }
        field == "Components" { components = $0 }
        field == "Signed-By" { signed = $0 }
        END { flush() }' /etc/apt/sources.list.d/*.sources 2>/dev/null || true)
    # The one-line format, in sources.list and *.list files.
    local lines
    lines=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
        awk -v codename="$codename" '$1 == "deb" { for (i = 2; i <= NF; i++) if ($i ~ ("^" codename "(-|$)")) { $1 = "deb-src"; print; break } }' || true)
    if [ -z "$stanzas" ] && [ -z "$lines" ]; then
        say "found no deb entry for $codename in /etc/apt to take Qt's source from" >&2
        exit 1
    fi
    say "adding the source entries of the archive in use to $entry"
    {
        printf '# Written by packaging/windows/static-qt.sh: Qt'"'"'s source for the Windows build.\n\n'
        printf '%s\n' "$stanzas"
    } | "${sudo[@]}" tee "$entry" >/dev/null
    if [ -n "$lines" ]; then
        printf '%s\n' "$lines" | "${sudo[@]}" tee /etc/apt/sources.list.d/quelvara-deb-src.list >/dev/null
    fi
    "${sudo[@]}" apt-get update -q >&2
}

ensure_source_entry

work=$cache/work-$key
rm -rf "$work"
mkdir -p "$work"
cd "$work"
say "fetching qt6-base $qt_version"
apt-get source -q --only-source "qt6-base=$qt_version" >&2
source_dir=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)

# The toolchain file is copied beside the prefix: Qt's installed CMake files
# keep its path.
cp "$toolchain" "$work/mingw-w64.cmake"

say "configuring in $work/build"
configure_start=$SECONDS
cmake -G Ninja -S "$source_dir" -B "$work/build" \
    -DCMAKE_TOOLCHAIN_FILE="$work/mingw-w64.cmake" \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    "${qt_options[@]}" \
    >&2
say "configured in $((SECONDS - configure_start)) s; building"
build_start=$SECONDS
cmake --build "$work/build" --parallel "${QUELVARA_JOBS:-2}" >&2
cmake --install "$work/build" >&2
cp "$work/mingw-w64.cmake" "$prefix/mingw-w64.cmake"
# Qt's licence, and the GPL it builds on, go into the program's download.
mkdir -p "$prefix/licenses"
cp "$source_dir/LICENSES/LGPL-3.0-only.txt" "$source_dir/LICENSES/GPL-3.0-only.txt" "$prefix/licenses/"
# Debian's source package as fetched, for the download's source zip
# (packaging/windows/source-zip.sh): the source of the Qt linked in.
mkdir -p "$prefix/source"
cp "$work"/qt6-base_* "$prefix/source/"
say "built and installed in $((SECONDS - build_start)) s"
touch "$prefix/.complete"
rm -rf "$work"
printf '%s\n' "$prefix"
