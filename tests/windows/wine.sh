# SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the Windows program's tests: a throwaway Wine prefix of their own.
#
# start_wine_prefix makes a fresh WINEPREFIX in a temporary folder and exports
# what every Wine command of the test needs: no Mono or Gecko installer and no
# menu entries written (WINEDLLOVERRIDES), no debugging output, and no font of
# the build machine. Wine finds the host's fonts through fontconfig; it is
# given a configuration that lists no folder, so the program has only the
# face it carries, as on a Windows with none that Qt could use. The prefix is
# made without a display, so that Wine's desktop process starts on the test's
# own X server later. stop_wine_prefix ends the prefix's wine server and
# removes the folder, the server's own folder with it.
#
# wine is the 64-bit loader to run a program with: "$wine" PROGRAM.exe.

wine=${QUELVARA_WINE:-/usr/lib/wine/wine64}
wineserver=${QUELVARA_WINESERVER:-/usr/lib/wine/wineserver}

start_wine_prefix() {
    wine_home=$(mktemp -d --suffix=.wine)
    export WINEPREFIX=$wine_home/prefix
    # The wine server keeps its socket and lock in a folder it makes in the
    # temporary folder, and leaves that folder behind: here, in the prefix's.
    wine_saved_tmpdir=${TMPDIR-}
    mkdir "$wine_home/tmp"
    export TMPDIR=$wine_home/tmp
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    export WINEDEBUG=-all
    export FONTCONFIG_FILE=$wine_home/fonts.conf
    printf '<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "fonts.dtd">\n<fontconfig></fontconfig>\n' \
        >"$FONTCONFIG_FILE"
    if ! env -u DISPLAY -u WAYLAND_DISPLAY "$wine" wineboot --init >"$wine_home/wineboot.log" 2>&1 ||
        ! "$wineserver" -w; then
        echo "could not make a Wine prefix; wineboot said:" >&2
        sed 's/^/    /' "$wine_home/wineboot.log" >&2
        return 1
    fi
}

stop_wine_prefix() {
    [ -n "${wine_home:-}" ] || return 0
    "$wineserver" -k 2>/dev/null || true
    "$wineserver" -w 2>/dev/null || true
    rm -rf "$wine_home"
    wine_home=
    if [ -n "$wine_saved_tmpdir" ]; then export TMPDIR=$wine_saved_tmpdir; else unset TMPDIR; fi
}
