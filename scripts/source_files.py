#!/usr/bin/env python3
"""Lists the project's files, so that the checks work in a git clone and in a source archive alike.

In a git work tree (with git installed) the files are git's tracked and untracked, not ignored
ones; otherwise every file under the project's folder, leaving out the build folders (build/,
build-*/) and hidden folders. Run as a program, prints the files (paths from the project's
folder) that match any of the shell patterns given (all when none), each followed by a NUL.
"""
import fnmatch
import os
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def _git_files():
    try:
        out = subprocess.run(["git", "ls-files", "-co", "--exclude-standard"], cwd=ROOT, check=True,
                             capture_output=True, text=True).stdout
    except (OSError, subprocess.CalledProcessError):
        return None
    return out.splitlines()


def _walked_files():
    files = []
    for folder, subfolders, names in os.walk(ROOT):
        top = folder == ROOT
        subfolders[:] = sorted(d for d in subfolders
                               if not d.startswith(".") and not (top and (d == "build" or d.startswith("build-"))))
        rel = os.path.relpath(folder, ROOT)
        files += [name if rel == "." else f"{rel}/{name}" for name in sorted(names)]
    return files


def project_files():
    """The project's files as paths from its folder; only those that exist."""
    files = _git_files()
    if files is None:
        files = _walked_files()
    return [f for f in files if os.path.exists(os.path.join(ROOT, f))]


def main():
    patterns = sys.argv[1:] or ["*"]
    for f in project_files():
        if any(fnmatch.fnmatch(os.path.basename(f), p) for p in patterns):
            sys.stdout.write(f + "\0")


if __name__ == "__main__":
    main()
