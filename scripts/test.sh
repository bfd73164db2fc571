#!/usr/bin/env bash
# Builds Ostrelle twice and runs every test: a Release build of the programs in build/,
# and a Debug build with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/,
# in which the whole suite runs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
echo "Checking the source format (.clang-format)"
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
jobs=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DOSTRELLE_WERROR=ON
cmake --build build -j "$jobs"
echo "Checking the Debian package (cpack, lintian)"
bash tests/install/package_test.sh build
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DOSTRELLE_SANITIZE=ON -DOSTRELLE_BUILD_BENCH=OFF -DOSTRELLE_WERROR=ON
cmake --build build-asan -j "$jobs"
cd build-asan
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/../tests/lsan.supp"
ctest --output-on-failure -j "$jobs"
