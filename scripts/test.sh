#!/usr/bin/env bash
# Installs what is missing, builds a Release tree and a sanitizer tree, and
# runs every test in both; window and GL tests get a private Xvfb display.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test

jobs=$(nproc)
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release
cmake --build build/release -j"$jobs"
cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKURENOPI_SANITIZE=ON -DKURENOPI_BENCH=OFF
cmake --build build/asan -j"$jobs"

source scripts/xvfb.sh
start_xvfb

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

status=0
(cd build/release && ctest --output-on-failure -j"$jobs") || status=1
(cd build/asan && ctest --output-on-failure -j"$jobs") || status=1
exit $status
