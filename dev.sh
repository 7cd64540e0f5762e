#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds, runs and tests Quelvara on Debian 12 or Ubuntu.
#   ./dev.sh run    install what is missing, build, start the program; with no
#                   display, tour it on a virtual one and save screenshots
#   ./dev.sh test   install what is missing, build, run every test (the
#                   Windows program's under Wine too)
#   ./dev.sh windows  install what is missing, cross-build
#                   build/windows/quelvara.exe and its zip for 64-bit Windows; the
#                   static Qt it needs is built once, into
#                   ~/.cache/quelvara
# Each skips whatever is already done, so a second call is quick.
set -euo pipefail
cd "$(dirname "$0")"

# Everything the build, the program and the tests need, by Debian package.
packages=(
    cmake ninja-build g++ pkg-config clang-format
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 libgl-dev
    # Not used by the build, which has its typeface in assets/fonts: with the
    # original Play installed beside it, tst_menutypeface proves the program
    # still draws its own face.
    fonts-play
    hunspell hunspell-sk
    xvfb xauth xdotool x11-utils imagemagick python3-xlib
    # A real window manager frames the window in the start-up test, and the
    # tour runs under a Wayland compositor too.
    openbox weston qt6-wayland
    # The program's own Wayland buffer integration builds against Qt's
    # Wayland client library.
    qt6-wayland-dev
    valgrind strace
    desktop-file-utils appstream lintian dpkg-dev fakeroot file
    # Every file's licence is checked with reuse; the Windows source zip is
    # made with zip.
    reuse zip
    at-spi2-core dbus dbus-x11 python3-pyatspi qt6-translations-l10n
    # The screen reader check: Orca speaking through speech-dispatcher with
    # espeak-ng's Slovak voice.
    orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng
    python3 libxcb1-dev
    # The Windows program: cross-built with MinGW-w64 against a static Qt
    # built from Debian's source (dpkg-dev unpacks it), tested under Wine.
    g++-mingw-w64-x86-64-posix wine64
    # The web site is tested in headless Chromium, driven from Node; npm
    # (below) brings axe-core, the accessibility checker.
    chromium nodejs
)

# The npm modules the web site's tests use, installed into the build folder
# (build/PRESET/npm) by npm, at the versions named here.
npm_modules=(axe-core@4.14.1)

say() { printf 'dev.sh: %s\n' "$*"; }

install_missing() {
    local missing=()
    for package in "${packages[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    say "installing ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            sudo=(sudo)
        else
            say "these packages are missing and I am neither root nor able to use sudo: ${missing[*]}" >&2
            say "install them with apt-get as root, then run this again." >&2
            exit 1
        fi
    fi
    export DEBIAN_FRONTEND=noninteractive
    if ! "${sudo[@]}" apt-get update -q || ! "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"; then
        say "apt-get could not install: ${missing[*]}" >&2
        exit 1
    fi
}

# Node's own packaging may bring npm with it; Debian's nodejs does not.
install_npm() {
    command -v npm >/dev/null 2>&1 && return 0
    packages=(npm)
    install_missing
}

# Installs the npm modules into build/PRESET/npm, unless they are there.
install_npm_modules() {
    local folder=build/$1/npm module missing=()
    for module in "${npm_modules[@]}"; do
        [ -f "$folder/node_modules/${module%@*}/package.json" ] &&
            grep -q "\"version\": \"${module##*@}\"" "$folder/node_modules/${module%@*}/package.json" && continue
        missing+=("$module")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    say "installing ${missing[*]} into $folder with npm"
    mkdir -p "$folder"
    npm install --prefix "$folder" --no-audit --no-fund --no-package-lock --no-save "${missing[@]}" >/dev/null
}

build() {
    local preset=$1
    if [ ! -f "build/$preset/build.ninja" ]; then
        cmake --preset "$preset"
    fi
    cmake --build --preset "$preset"
}

# Cross-builds the Windows program with the picture generator of the native
# build of preset $1, which is built first.
build_windows() {
    local host=$1
    cmake --build --preset "$host" --target quelvara-assets
    QUELVARA_WINDOWS_QT=$(bash packaging/windows/static-qt.sh)
    export QUELVARA_WINDOWS_QT
    # Configuring again is quick, and follows a new static Qt or generator.
    cmake --preset windows -DQUELVARA_HOST_ASSETS="$PWD/build/$host/tools/quelvara-assets" >/dev/null
    cmake --build --preset windows
    (cd build/windows && cpack -G ZIP >/dev/null)
    # Beside the zip, the complete source of what it holds, Qt's included.
    bash packaging/windows/source-zip.sh build/windows \
        "$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/windows/CMakeCache.txt)" "$QUELVARA_WINDOWS_QT"
    # Configured again, the native build finds the Windows program and
    # registers the tests that run it under Wine.
    cmake --preset "$host" >/dev/null
    say "built build/windows/quelvara.exe, and its zip and source zip in build/windows"
}

check_format() {
    local files
    mapfile -t files < <(git ls-files --cached --others --exclude-standard '*.cpp' '*.h' 2>/dev/null || find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
    clang-format --dry-run --Werror "${files[@]}"
    say "formatting of ${#files[@]} C++ files checked"
}

command=${1:-}
case "$command" in
run)
    install_missing
    build dev
    say "the web site: build/dev/web/index.html, and $(echo build/dev/quelvara-*-web.zip)"
    if { [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; } || [ -n "${WAYLAND_DISPLAY:-}" ]; then
        exec build/dev/app/quelvara
    fi
    # No display here: take the program through every page on a virtual one.
    say "no display: touring the program on a virtual X server"
    exec bash tests/e2e/tour.sh build/dev/app/quelvara build/dev/tour
    ;;
test)
    install_missing
    # CI treats every compiler warning as an error.
    preset=dev
    tests=full
    [ "${CI:-}" = "true" ] && preset=ci && tests=ci
    install_npm
    check_format
    build "$preset"
    install_npm_modules "$preset"
    build_windows "$preset"
    ctest --preset "$tests"
    # The unit and end-to-end tests and the click storm once more with the
    # address, undefined-behaviour and leak sanitizers.
    build asan
    ctest --preset asan
    ;;
windows)
    install_missing
    [ -f build/dev/build.ninja ] || cmake --preset dev
    build_windows dev
    ;;
*)
    echo "usage: $0 run | test | windows" >&2
    exit 2
    ;;
esac
