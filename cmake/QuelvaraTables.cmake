# SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# The build reads the names it needs from the program's own tables, so that
# each fact is written once: the pages from model/identifiers.h, the icon,
# cursor and banner files from assets/imageroles.h. Changing either header
# makes CMake run again.

# Sets out to the names listed, X(name) after X(name), in the X-macro list
# macro of model/identifiers.h, in their order.
function(quelvara_identifier_names macro out)
    set(header ${PROJECT_SOURCE_DIR}/model/identifiers.h)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header})
    file(READ ${header} text)
    # Join the macro's continued lines, then take the names from its one line.
    string(REPLACE "\\\n" " " text "${text}")
    if(NOT text MATCHES "\n#define ${macro}\\(X\\)([^\n]*)")
        message(FATAL_ERROR "${header}: no list ${macro}")
    endif()
    set(list "${CMAKE_MATCH_1}")
    string(REGEX REPLACE "X\\(([A-Za-z0-9]+)\\)" "\\1;" names "${list}")
    string(REGEX REPLACE "[ ;]+" ";" names "${names}")
    list(REMOVE_ITEM names "")
    foreach(name IN LISTS names)
        if(NOT name MATCHES "^[A-Za-z][A-Za-z0-9]*$")
            message(FATAL_ERROR "${header}: cannot read the list ${macro}: \"${list}\"")
        endif()
    endforeach()
    set(${out} ${names} PARENT_SCOPE)
endfunction()

# Sets out to the file names of ImageRoleTable in assets/imageroles.h, in its
# order.
function(quelvara_image_role_files out)
    set(header ${PROJECT_SOURCE_DIR}/assets/imageroles.h)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header})
    file(STRINGS ${header} rows REGEX "^ +{ ImageRole::")
    set(files)
    foreach(row IN LISTS rows)
        if(NOT row MATCHES "^ +{ ImageRole::[A-Za-z]+, \"([a-z0-9-]+\\.[a-z]+)\",")
            message(FATAL_ERROR "${header}: cannot read the row \"${row}\"")
        endif()
        list(APPEND files ${CMAKE_MATCH_1})
    endforeach()
    if(NOT files)
        message(FATAL_ERROR "${header}: no rows in ImageRoleTable")
    endif()
    set(${out} ${files} PARENT_SCOPE)
endfunction()
