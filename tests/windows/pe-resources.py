#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
# SPDX-License-Identifier: GPL-3.0-or-later

"""Reads the resources of a Windows program file (PE32+) and checks them
against what the program must carry:

    pe-resources.py PROGRAM.exe ICON.ico KEY=VALUE...

The program's icon group must hold exactly the images of ICON.ico, byte for
byte, and its version information's string table must have every KEY with
its VALUE. Prints what it found; exits 1 on the first mismatch.

The layouts read here are Windows' own: the PE optional header's resource
data directory, the three-level resource directory (type, name, language),
GRPICONDIR for icon groups and the VS_VERSIONINFO tree."""
import struct
import sys

RT_ICON, RT_GROUP_ICON, RT_VERSION = 3, 14, 16


def fail(message):
    sys.exit(f"pe-resources.py: {message}")


class Program:
    def __init__(self, data):
        self.data = data
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            fail("not a PE file")
        sections = struct.unpack_from("<H", data, pe + 6)[0]
        optional_size = struct.unpack_from("<H", data, pe + 20)[0]
        optional = pe + 24
        if struct.unpack_from("<H", data, optional)[0] != 0x20B:
            fail("not a 64-bit (PE32+) program")
        # Data directory 2 is the resource table.
        self.rsrc_rva = struct.unpack_from("<I", data, optional + 112 + 2 * 8)[0]
        self.sections = []
        table = optional + optional_size
        for index in range(sections):
            _, virtual_size, rva, raw_size, raw_offset = struct.unpack_from("<8sIIII", data, table + 40 * index)
            self.sections.append((rva, max(virtual_size, raw_size), raw_offset))
        if not self.rsrc_rva:
            fail("the program has no resources")
        self.rsrc = self.offset(self.rsrc_rva)

    def offset(self, rva):
        for start, size, raw in self.sections:
            if start <= rva < start + size:
                return raw + rva - start
        fail(f"address {rva:#x} is in no section")

    def entries(self, directory):
        named, numbered = struct.unpack_from("<HH", self.data, self.rsrc + directory + 12)
        for index in range(named + numbered):
            name, target = struct.unpack_from("<II", self.data, self.rsrc + directory + 16 + 8 * index)
            yield name, target

    def resources(self, kind):
        """(id, bytes) of every resource of a type, in any language."""
        found = []
        for type_id, names in self.entries(0):
            if type_id != kind or not names & 0x80000000:
                continue
            for name, languages in self.entries(names & 0x7FFFFFFF):
                for _, leaf in self.entries(languages & 0x7FFFFFFF):
                    rva, size = struct.unpack_from("<II", self.data, self.rsrc + leaf)
                    found.append((name, self.data[self.offset(rva):self.offset(rva) + size]))
        return found


def icon_file_images(data):
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    if reserved != 0 or kind != 1:
        fail("the icon file is no ICO")
    images = []
    for index in range(count):
        width, height, colours, _, planes, bits, size, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * index)
        images.append(((width, height, colours, planes, bits), data[offset:offset + size]))
    return images


def version_strings(block):
    """KEY: VALUE of every String in a VS_VERSIONINFO tree."""
    strings = {}

    def walk(at, end, depth):
        while at + 6 <= end:
            length, value_length, text = struct.unpack_from("<HHH", block, at)
            if length == 0:
                return
            key_end = at + 6
            while block[key_end:key_end + 2] != b"\0\0":
                key_end += 2
            key = block[at + 6:key_end].decode("utf-16-le")
            value_at = (key_end + 2 + 3) & ~3
            if depth == 3 and text == 1:
                value = block[value_at:value_at + 2 * value_length].decode("utf-16-le").rstrip("\0")
                strings[key] = value
            elif key in ("VS_VERSION_INFO", "StringFileInfo") or depth == 2:
                children = value_at + (value_length if text == 0 else 2 * value_length)
                walk((children + 3) & ~3, at + length, depth + 1)
            at = (at + length + 3) & ~3

    walk(0, len(block), 0)
    return strings


def main():
    if len(sys.argv) < 3:
        fail("usage: pe-resources.py PROGRAM.exe ICON.ico KEY=VALUE...")
    program = Program(open(sys.argv[1], "rb").read())
    wanted = icon_file_images(open(sys.argv[2], "rb").read())

    icons = dict(program.resources(RT_ICON))
    groups = program.resources(RT_GROUP_ICON)
    if len(groups) != 1:
        fail(f"the program has {len(groups)} icon groups, not one")
    group = groups[0][1]
    _, _, count = struct.unpack_from("<HHH", group, 0)
    carried = []
    for index in range(count):
        width, height, colours, _, planes, bits, _, icon_id = struct.unpack_from("<BBBBHHIH", group, 6 + 14 * index)
        carried.append(((width, height, colours, planes, bits), icons.get(icon_id)))
    if [c[0] for c in carried] != [w[0] for w in wanted]:
        fail(f"the program's icon is not {sys.argv[2]}: it has the images {[c[0] for c in carried]}, "
             f"the file {[w[0] for w in wanted]}")
    if carried != wanted:
        fail(f"the program's icon images are not the bytes of those in {sys.argv[2]}")
    print(f"icon: {len(carried)} images, the same as {sys.argv[2]}")

    versions = program.resources(RT_VERSION)
    if len(versions) != 1:
        fail(f"the program has {len(versions)} version resources, not one")
    strings = version_strings(versions[0][1])
    for key, value in sorted(strings.items()):
        print(f"version: {key} = {value}")
    for pair in sys.argv[3:]:
        key, value = pair.split("=", 1)
        if strings.get(key) != value:
            fail(f"the version information's {key} is {strings.get(key)!r}, not {value!r}")


if __name__ == "__main__":
    main()
