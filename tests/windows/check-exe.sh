#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows program file and the download made of it:
#  - quelvara.exe is a 64-bit program for the Windows GUI (no console) that
#    imports Windows system DLLs only, so the one file runs by itself;
#  - it carries the book icon, exactly the generated book.ico, and its version
#    information;
#  - cpack makes a zip of quelvara.exe, the Slovak read-me and the licences;
#  - beside it lies the source zip with the complete corresponding source:
#    this project's files and Debian's source package of the Qt linked in,
#    whose tarballs are the ones its .dsc names.
#
#   check-exe.sh WINDOWS_BUILD_DIR VERSION
set -euo pipefail
here=$(dirname "$(realpath "$0")")
build=$(realpath "$1")
version=$2
exe=$build/quelvara.exe
fail() { echo "check-exe: FAIL: $*" >&2; exit 1; }
[ -f "$exe" ] || fail "$exe is not built"

headers=$(x86_64-w64-mingw32-objdump -p "$exe")
grep -Eq '^Magic[[:space:]]+020b' <<<"$headers" || fail "quelvara.exe is not a 64-bit (PE32+) program"
grep -Eq '^Subsystem[[:space:]]+00000002' <<<"$headers" || fail "quelvara.exe is not a Windows GUI program"

# The DLLs of every Windows 10 and 11 in System32, and the API sets Windows
# resolves itself. Qt, the C++ run-time (libstdc++, libgcc, winpthread) and
# anything else would have to be shipped beside the program.
system_dlls=(advapi32.dll authz.dll bcrypt.dll comctl32.dll comdlg32.dll crypt32.dll d2d1.dll d3d11.dll d3d12.dll
    d3d9.dll dwmapi.dll dwrite.dll dxgi.dll gdi32.dll imm32.dll kernel32.dll mpr.dll msvcrt.dll netapi32.dll ntdll.dll
    ole32.dll oleaut32.dll rpcrt4.dll setupapi.dll shcore.dll shell32.dll shlwapi.dll user32.dll userenv.dll
    uxtheme.dll version.dll winmm.dll winspool.drv ws2_32.dll wtsapi32.dll)
mapfile -t imports < <(awk '/DLL Name:/ { print $3 }' <<<"$headers")
[ ${#imports[@]} -gt 0 ] || fail "objdump found no imports in quelvara.exe"
for dll in "${imports[@]}"; do
    name=${dll,,}
    [[ $name == api-ms-win-* ]] && continue
    [[ " ${system_dlls[*]} " == *" $name "* ]] || fail "quelvara.exe imports $dll, which is no Windows system DLL"
done
echo "check-exe: quelvara.exe imports only Windows system DLLs: ${imports[*]}"

/usr/bin/python3 "$here/pe-resources.py" "$exe" "$build/assets/generated/book.ico" \
    "FileVersion=$version" "ProductVersion=$version" "ProductName=Quelvara" "OriginalFilename=quelvara.exe" \
    "FileDescription=Quelvara – statika kvapalín" || fail "the icon or version information is wrong"

package=
trap '[ -z "$package" ] || rm -rf "$package"' EXIT
package=$(mktemp -d)
(cd "$package" && cpack -G ZIP --config "$build/CPackConfig.cmake" >cpack.log 2>&1) ||
    fail "cpack failed: $(tail -n 5 "$package/cpack.log")"
zip=$package/quelvara-$version-windows-x64.zip
[ -f "$zip" ] || fail "cpack made no $(basename "$zip"): $(ls "$package")"
listed=$(/usr/bin/python3 -c 'import sys, zipfile; print("\n".join(sorted(n for n in zipfile.ZipFile(sys.argv[1]).namelist() if not n.endswith("/"))))' "$zip")
top=quelvara-$version-windows-x64
expected=$(printf '%s\n' "$top/CITAJ-MA.txt" "$top/licenses/CC-BY-SA-4.0.txt" "$top/licenses/GPL-3.0-or-later.txt" \
    "$top/licenses/LGPL-3.0-only.txt" "$top/licenses/OFL-1.1.txt" "$top/licenses/copyright.txt" "$top/quelvara.exe")
[ "$listed" = "$expected" ] || fail "the zip holds
$listed
and should hold
$expected"
echo "check-exe: the zip holds quelvara.exe, the read-me and the licences"

# The source zip (packaging/windows/source-zip.sh, made by ./dev.sh windows).
source_zip=$build/quelvara-$version-windows-x64-source.zip
[ -f "$source_zip" ] || fail "no $(basename "$source_zip") beside the zip: packaging/windows/source-zip.sh makes it"
unzip -q "$source_zip" -d "$package/source"
tree=$package/source/quelvara-$version
top_dir=$(realpath "$here/../..")
for file in dev.sh CMakeLists.txt CMakePresets.json cmake/mingw-w64.cmake packaging/windows/static-qt.sh \
    app/main.cpp LICENSES/GPL-3.0-or-later.txt; do
    cmp -s "$top_dir/$file" "$tree/$file" || fail "the source zip lacks $file as it is in the source"
done
[ ! -e "$tree/build" ] || fail "the source zip holds build/"
# The Qt static-qt.sh builds: the host's.
qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
dsc=$package/source/qt6-base/qt6-base_$qt_version.dsc
[ -f "$dsc" ] || fail "the source zip lacks qt6-base_$qt_version.dsc: $(ls "$package/source/qt6-base")"
# Every file the .dsc lists is there, with the checksum it lists.
mapfile -t listed < <(awk '/^Checksums-Sha256:/ { on = 1; next } /^[^ ]/ { on = 0 } on { print $1 "  " $3 }' "$dsc")
[ ${#listed[@]} -ge 2 ] || fail "qt6-base_$qt_version.dsc lists no tarballs"
(cd "$package/source/qt6-base" && printf '%s\n' "${listed[@]}" | sha256sum --quiet -c -) ||
    fail "the Qt source in the source zip is not what its .dsc lists"
unzip -p "$zip" "$top/CITAJ-MA.txt" | grep -qF "$(basename "$source_zip")" ||
    fail "the read-me does not name the source zip"
unzip -p "$zip" "$top/licenses/copyright.txt" | grep -qF "$(basename "$source_zip")" ||
    fail "the copyright text does not name the source zip"
echo "check-exe: the source zip holds the project's source and qt6-base $qt_version as its .dsc lists"
