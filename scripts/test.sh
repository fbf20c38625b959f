#!/usr/bin/env bash
# Installs what is missing, builds a Release tree, a sanitizer tree and the
# Windows tree (MinGW-w64), and runs every test in all three, as a bare ctest
# would: the tests carry their own sanitizer settings and start their own
# Xvfb displays; the Windows tree's run under Wine, whose display, prefix
# and server its own fixtures set up. A tree without tests is a failure, not
# a pass.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test windows

jobs=$(nproc)
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DKURENOPI_SANITIZE=OFF
cmake --build build/release -j"$jobs"
cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DKURENOPI_SANITIZE=ON
cmake --build build/asan -j"$jobs"
cmake -S . -B build/windows --toolchain cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON
cmake --build build/windows -j"$jobs"

status=0
for tree in build/release build/asan build/windows; do
  count=$(cd "$tree" && ctest -N | awk '/^Total Tests:/ {print $3}')
  if [ "${count:-0}" -eq 0 ]; then
    echo "test.sh: $tree has no tests to run; that is a failure" >&2
    status=1
    continue
  fi
  echo "== $tree: $count tests"
  (cd "$tree" && ctest --output-on-failure --no-tests=error -j"$jobs") 2>&1 | tee "$tree/test-output.log" ||
    status=1
done
exit $status
