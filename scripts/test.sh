#!/usr/bin/env bash
# Builds Ostrelle three times and runs every test: a Release build of the programs in build/,
# a Debug build with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/, in which
# the whole suite runs, and a build with ThreadSanitizer in build-tsan/ for the engine, lemmatiser
# and profile tests (the code that marks on several threads and collects a profile beside them)
# and for ostrelle-mark itself, run on four threads over a few inputs.
# Works in a git clone and in a source archive alike (git is not needed). With OSTRELLE_PRISTINE=1
# the Debian package is also installed, run and removed in a pristine Debian 12 root
# (tests/install/pristine_test.sh: slow, about 100 MB downloaded the first time).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/check-sources.sh
jobs=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DOSTRELLE_WERROR=ON
cmake --build build -j "$jobs"
echo "Checking the Debian package (cpack, lintian)"
bash tests/install/package_test.sh build
if [[ ${OSTRELLE_PRISTINE:-0} == 1 ]]; then
  echo "Checking the Debian package in a pristine Debian 12 root"
  bash tests/install/pristine_test.sh build
fi
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DOSTRELLE_SANITIZE=ON -DOSTRELLE_BUILD_BENCH=OFF -DOSTRELLE_WERROR=ON
cmake --build build-asan -j "$jobs"
cd build-asan
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/../tests/lsan.supp"
ctest --output-on-failure -j "$jobs"
cd ..
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOSTRELLE_TSAN=ON -DOSTRELLE_BUILD_GUI=OFF \
  -DOSTRELLE_BUILD_BENCH=OFF -DOSTRELLE_WERROR=ON
cmake --build build-tsan -j "$jobs" --target engine_tests mydll_tests profile_tests ostrelle-mark
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
build-tsan/tests/engine_tests
build-tsan/tests/mydll_tests
build-tsan/tests/profile_tests
bash tests/MarkCli/tsan_mark.sh build-tsan
