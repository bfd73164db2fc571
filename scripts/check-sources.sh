#!/usr/bin/env bash
# Checks the source files: their format (.clang-format) and that the files their comments name
# exist. Needs clang-format and python3, not git, so a source archive is checked as a clone is.
set -euo pipefail
cd "$(dirname "$0")/.."
echo "Checking the source format (.clang-format)"
python3 scripts/source_files.py '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
echo "Checking that the files comments name exist"
python3 scripts/check-comment-paths.py
