#!/usr/bin/env bash
# Installs what is missing, builds a Release tree and a sanitizer tree, and
# runs every test in both, as a bare ctest would: the tests carry their own
# sanitizer settings and start their own Xvfb displays. A tree without tests
# is a failure, not a pass.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test

jobs=$(nproc)
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DKURENOPI_SANITIZE=OFF
cmake --build build/release -j"$jobs"
cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DKURENOPI_SANITIZE=ON
cmake --build build/asan -j"$jobs"

status=0
for tree in build/release build/asan; do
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
