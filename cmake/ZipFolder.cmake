# SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DFOLDER=DIR -DZIP=FILE -P ZipFolder.cmake
# Writes the files of FOLDER into the zip FILE, index.html at its top level,
# every file dated the same. (The archive's extra fields still carry the
# files' other times, so two zips of the same files are not byte for byte
# the same.)
file(GLOB files RELATIVE ${FOLDER} ${FOLDER}/*)
list(SORT files)
file(REMOVE ${ZIP})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip "--mtime=2026-01-01 00:00:00 UTC" -- ${files}
    WORKING_DIRECTORY ${FOLDER} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${ZIP}: cannot be written")
endif()
