#!/usr/bin/env python3
"""Checks that every file a comment names under src/, tests/, bench/ and scripts/ exists.

A name with a folder ("tests/unOstrelle/EngineTest.cpp", "unOstrelle/WordList.h") must exist from
the root, from the commenting file's folder or from src/, tests/ or bench/. A bare name
("mydll_table_test.cpp") must exist in the commenting file's own part (src/X, tests/X or bench/X)
or beside it. System headers named in comments are looked for in /usr/include. Prints each name
that is nowhere and ends with status 1 when there is one.
"""
import os
import re
import sys

from source_files import ROOT, project_files

NAME = re.compile(r"[A-Za-z0-9_./-]*[A-Za-z0-9_]\.(?:h|cpp|sh|py|cmake|supp)\b")
COMMENT = re.compile(r"(//|/\*|^\s*\*|^\s*#(?!\s*include))(.*)")
BASES = ["", "src", "tests", "bench"]


def part_of(path):
    pieces = path.split("/")
    return pieces[1] if len(pieces) > 2 and pieces[0] in ("src", "tests", "bench") else None


def main():
    files = project_files()
    by_part = {}
    for f in files:
        by_part.setdefault(part_of(f), set()).add(os.path.basename(f))
    missing = 0
    for f in files:
        if not f.startswith(("src/", "tests/", "bench/", "scripts/")):
            continue
        if not (f.endswith((".h", ".cpp", ".sh", ".py")) or os.path.basename(f) == "CMakeLists.txt"):
            continue
        folder = os.path.dirname(f)
        with open(os.path.join(ROOT, f), encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                comment = COMMENT.search(line)
                if not comment:
                    continue
                for name in NAME.findall(comment.group(2)):
                    if "/" in name:
                        found = any(os.path.exists(os.path.join(ROOT, base, name)) for base in BASES + [folder])
                    else:
                        beside = {os.path.basename(g) for g in files if os.path.dirname(g) == folder}
                        found = name in beside or name in by_part.get(part_of(f), set())
                    found = found or os.path.exists(os.path.join("/usr/include", name))
                    if not found:
                        print(f"{f}:{number}: names {name}, which does not exist")
                        missing += 1
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
