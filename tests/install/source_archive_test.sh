#!/usr/bin/env bash
# source_archive_test.sh SOURCE_DIR: the source checks of scripts/test.sh (scripts/check-sources.sh)
# on a copy of the project's files with no .git folder and no git program, as a source archive
# is on a fresh Debian 12: they find the same files and pass.
set -euo pipefail
source=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/tree" "$work/bin"
(cd "$source" && python3 scripts/source_files.py | xargs -0 cp --parents -t "$work/tree")
[[ ! -e $work/tree/.git ]] || { echo "the copy holds .git"; exit 1; }
printf '#!/bin/sh\necho "git: command not found" >&2\nexit 127\n' > "$work/bin/git"
chmod +x "$work/bin/git"
export PATH=$work/bin:$PATH
listed() { (cd "$1" && python3 scripts/source_files.py '*.cpp' '*.h' | tr '\0' '\n' | sort); }
[[ $(listed "$work/tree") == $(listed "$source") ]] || { echo "the copy's source files differ from the project's"; exit 1; }
bash "$work/tree/scripts/check-sources.sh" > "$work/log" 2>&1 || { cat "$work/log"; exit 1; }
echo "the source checks pass without git on $(listed "$work/tree" | wc -l) files"
