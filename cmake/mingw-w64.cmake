# SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 compilers, in
# their POSIX-threads flavour (Qt's threads and std::thread need it).
# Used both for the static Qt that packaging/windows/static-qt.sh builds and
# for quelvara.exe itself (the "windows" preset).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QUELVARA_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QUELVARA_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUELVARA_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${QUELVARA_MINGW_TRIPLET}-windres)

# Libraries and headers come from the MinGW tree (and the static Qt, found
# through CMAKE_PREFIX_PATH), never from the build machine; programs, such as
# Qt's moc and rcc, from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${QUELVARA_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
