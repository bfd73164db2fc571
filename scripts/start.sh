#!/usr/bin/env bash
# Builds Ostrelle (Release) into build/ and opens the window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build
exec ./build/ostrelle "$@"
