#!/usr/bin/env python3
"""Checks that every code sample of a guide is cut from a source file.

Each fenced block of the guide follows a line

    <!-- snippet: path/from/the/source/root NAME -->

and the file holds the sample between two marker lines `//! [NAME]` (or
`#! [NAME]` in CMake and shell files), as Qt's \\snippet does. The block
must be the lines between the markers, without their common indentation and
without the markers of other samples nested in them. The files are compiled
and run by the build's tests, so a sample that no longer builds or works
fails there, and one that no longer matches its file fails here.

    check_snippets.py GUIDE SOURCE_ROOT
"""

import re
import sys
from pathlib import Path

MARKER = re.compile(r"^\s*<!--\s*snippet:\s*(\S+)\s+(\S+)\s*-->\s*$")
FENCE = re.compile(r"^```(\w*)\s*$")
CUT = re.compile(r"^\s*(?://|#)! \[([^\]]+)\]\s*$")


def blocks(guide):
    """(line number, marker or None, text) for each fenced block."""
    lines = guide.read_text(encoding="utf-8").splitlines()
    found = []
    index = 0
    while index < len(lines):
        if not FENCE.match(lines[index]):
            index += 1
            continue
        start = index
        previous = start - 1
        while previous >= 0 and not lines[previous].strip():
            previous -= 1
        marker = MARKER.match(lines[previous]) if previous >= 0 else None
        index += 1
        body = []
        while index < len(lines) and not lines[index].startswith("```"):
            body.append(lines[index])
            index += 1
        found.append((start + 1, marker.groups() if marker else None, body))
        index += 1
    return found


def cut(path, name):
    """The lines of sample `name` in `path`, dedented; None if it has none."""
    lines = path.read_text(encoding="utf-8").splitlines()
    marks = [i for i, line in enumerate(lines) if (m := CUT.match(line)) and m.group(1) == name]
    if len(marks) != 2:
        return None
    inner = [line for line in lines[marks[0] + 1 : marks[1]] if not CUT.match(line)]
    indents = [len(line) - len(line.lstrip()) for line in inner if line.strip()]
    strip = min(indents, default=0)
    return [line[strip:] if line.strip() else "" for line in inner]


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    guide, root = Path(sys.argv[1]), Path(sys.argv[2])
    problems = []
    for line, marker, body in blocks(guide):
        if marker is None:
            problems.append(f"{guide.name}:{line}: a code sample without a snippet line above it")
            continue
        path, name = marker
        source = root / path
        if not source.is_file():
            problems.append(f"{guide.name}:{line}: {path} does not exist")
            continue
        sample = cut(source, name)
        if sample is None:
            problems.append(f"{guide.name}:{line}: {path} has no sample [{name}] between two markers")
        elif [text.rstrip() for text in body] != [text.rstrip() for text in sample]:
            shown = "\n".join("    " + text for text in sample)
            problems.append(
                f"{guide.name}:{line}: the sample differs from [{name}] in {path}, which reads:\n{shown}"
            )
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
