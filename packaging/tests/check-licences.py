#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Every file's licence, and everything that states it, agree.

  check-licences.py SOURCE_DIR WINDOWS_FACE

- `reuse lint` passes: every file names its authors and licence, in a header
  or in .reuse/dep5, and every licence used has its text in LICENSES/.
- packaging/copyright, the Debian package's copyright file, gives every file
  of the source the licence and the authors reuse finds for it, and names
  for every licence where its full text is.
- The AppStream metadata's metadata_license is the metadata file's own
  licence, and its project_license names exactly the licences of the files
  the program is made of (its code and the sources of its pictures).
- The Windows zip's copyright text and read-me name those licences, the
  licence of the face the Windows program carries (WINDOWS_FACE) and Qt's
  LGPL, and each licence file they name is one the zip holds.
- README's licence section names every licence in LICENSES/.
"""
import fnmatch
import pathlib
import re
import subprocess
import sys

source = pathlib.Path(sys.argv[1]).resolve()
windows_face = pathlib.Path(sys.argv[2]).resolve().relative_to(source).as_posix()
failures = []


def fail(message):
    failures.append(message)


def run_reuse(*arguments):
    return subprocess.run(["reuse", "--root", str(source), *arguments], capture_output=True, text=True)


lint = run_reuse("lint")
summary = lint.stdout[lint.stdout.find("# SUMMARY"):]
print(summary.strip())
if lint.returncode != 0:
    fail("reuse lint fails:\n" + lint.stdout)

# What reuse finds for each file: its licences and its copyright lines.
found = {}
current = None
copyright_lines = None  # while inside a FileCopyrightText's <text> block
for line in run_reuse("spdx").stdout.splitlines():
    if copyright_lines is not None:
        copyright_lines.append(line)
    elif line.startswith("FileName: "):
        current = line[len("FileName: "):].removeprefix("./")
        found[current] = {"licences": set(), "copyright": []}
    elif current and line.startswith("LicenseInfoInFile: "):
        found[current]["licences"].add(line.split(": ", 1)[1])
    elif current and line.startswith("FileCopyrightText: "):
        copyright_lines = [line.split(": ", 1)[1]]
    if copyright_lines is not None and "</text>" in line:
        # One holder a line, from the file's header or .reuse/dep5, each
        # starting with its year; a notice reuse finds inside a file's own
        # bytes (a typeface's name table) is not a holder's line.
        text = re.sub(r"</?text>", "", "\n".join(copyright_lines))
        holders = [re.sub(r"^SPDX-FileCopyrightText:\s*", "", part).strip() for part in text.split("\n")]
        found[current]["copyright"] = [holder for holder in holders if re.match(r"\d{4}\b", holder)]
        copyright_lines = None
if not found:
    fail("reuse spdx lists no files")

licence_texts = {path.stem for path in (source / "LICENSES").glob("*.txt")}


def paragraphs(path):
    """A DEP-5 file's paragraphs as dictionaries of field to value (continuation lines joined by newlines)."""
    result = []
    for block in re.split(r"\n\s*\n", path.read_text(encoding="utf-8").strip()):
        fields = {}
        name = None
        for line in block.splitlines():
            if line[:1] in (" ", "\t") and name:
                fields[name] += "\n" + line.strip()
            else:
                name, _, value = line.partition(":")
                fields[name] = value.strip()
        result.append(fields)
    return result


def identifiers(expression):
    return {word for word in re.split(r"\s+(?:and|AND)\s+|[()]", expression) if word.strip()}


copyright_file = source / "packaging/copyright"
deb = paragraphs(copyright_file)
if not deb[0].get("Format", "").startswith("https://www.debian.org/doc/packaging-manuals/copyright-format/1.0"):
    fail("packaging/copyright does not start with the DEP-5 Format field")
stanzas = [p for p in deb[1:] if "Files" in p]
standalone = {p["License"].split("\n")[0]: p["License"] for p in deb[1:] if "Files" not in p and "License" in p}

for path, facts in sorted(found.items()):
    matching = [s for s in stanzas if any(fnmatch.fnmatchcase(path, pattern) for pattern in s["Files"].split())]
    if not matching:
        fail(f"packaging/copyright covers no {path}")
        continue
    stanza = matching[-1]  # the last matching paragraph decides, as in DEP-5
    stated = identifiers(stanza["License"].split("\n")[0])
    if stated != facts["licences"]:
        fail(f"{path}: packaging/copyright says {sorted(stated)}, the file says {sorted(facts['licences'])}")
    if not facts["copyright"]:
        fail(f"{path} names no copyright holder")
    for holder in facts["copyright"]:
        if holder not in stanza["Copyright"]:
            fail(f"{path}: packaging/copyright does not name '{holder}' (it says '{stanza['Copyright']}')")

used_by_deb = set().union(*(identifiers(s["License"].split("\n")[0]) for s in stanzas))
for licence in sorted(used_by_deb):
    text = standalone.get(licence)
    if text is None:
        fail(f"packaging/copyright has no paragraph for the licence {licence}")
        continue
    places = re.findall(r"/usr/share/(?:common-licenses|doc/quelvara)/[\w.+-]+", text)
    if not places:
        fail(f"packaging/copyright does not say where the text of {licence} is")
    for place in (p.rstrip(".") for p in places):
        if place.startswith("/usr/share/common-licenses/"):
            if not pathlib.Path(place).is_file():
                fail(f"packaging/copyright points {licence} at {place}, which this system does not have")
        elif place != f"/usr/share/doc/quelvara/{licence}.txt" or licence not in licence_texts:
            fail(f"packaging/copyright points {licence} at {place}, not at LICENSES/{licence}.txt as installed")

# The program is its code and the pictures drawn from the sources beside it;
# it carries no typeface on Linux.
program_parts = ("app/", "model/", "ui/", "assets/", "tools/")
program_licences = set().union(
    *(f["licences"] for p, f in found.items() if p.startswith(program_parts) and not p.startswith("assets/fonts/"))
)
metainfo_path = next((source / "packaging").glob("*.metainfo.xml"))
metainfo = metainfo_path.read_text(encoding="utf-8")


def element(name):
    match = re.search(rf"<{name}>([^<]*)</{name}>", metainfo)
    return match.group(1).strip() if match else ""


metainfo_relative = metainfo_path.relative_to(source).as_posix()
if {element("metadata_license")} != found.get(metainfo_relative, {}).get("licences"):
    fail(f"metadata_license is '{element('metadata_license')}', the metadata file is under "
         f"{sorted(found.get(metainfo_relative, {}).get('licences', []))}")
if identifiers(element("project_license")) != program_licences:
    fail(f"project_license is '{element('project_license')}', the program's files are under {sorted(program_licences)}")

# The Windows download: the program's licences, the face it carries, and Qt's.
qt_licence = "LGPL-3.0-only"
windows_expected = program_licences | found[windows_face]["licences"] | {qt_licence}
known = licence_texts | {qt_licence}
for name in ("packaging/windows/copyright.txt.in", "packaging/windows/CITAJ-MA.txt.in"):
    text = (source / name).read_text(encoding="utf-8")
    named = {licence for licence in known if re.search(rf"(?<![\w.-]){re.escape(licence)}(?![\w-])", text)}
    if named != windows_expected:
        fail(f"{name} names {sorted(named)}, the Windows program is under {sorted(windows_expected)}")
    for file in re.findall(r"([\w.+-]+)\.txt\b", text):
        if file not in known and file != "copyright":
            fail(f"{name} names {file}.txt, which the zip does not hold")

readme = (source / "README.md").read_text(encoding="utf-8")
section = re.search(r"^## Licen[cs]e.*?(?=^## |\Z)", readme, re.M | re.S)
if not section:
    fail("README has no licence section")
else:
    for licence in sorted(licence_texts | identifiers(element("project_license"))):
        if licence not in section.group(0):
            fail(f"README's licence section does not name {licence}")

for message in failures:
    print("FAIL:", message, file=sys.stderr)
if failures:
    sys.exit(1)
print(f"{len(found)} files: headers, .reuse/dep5, packaging/copyright, the metadata, the Windows texts and README agree")
