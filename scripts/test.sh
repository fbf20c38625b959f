#!/usr/bin/env bash
# Installs what is missing, builds a Release tree and a sanitizer tree, and
# runs every test in both; window and GL tests get a private Xvfb display.
# A tree without tests is a failure, not a pass.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test

jobs=$(nproc)
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DKURENOPI_SANITIZE=OFF
cmake --build build/release -j"$jobs"
cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DKURENOPI_SANITIZE=ON
cmake --build build/asan -j"$jobs"

source scripts/xvfb.sh
start_xvfb

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

status=0
for tree in build/release build/asan; do
  count=$(cd "$tree" && ctest -N | awk '/^Total Tests:/ {print $3}')
  if [ "${count:-0}" -eq 0 ]; then
    echo "test.sh: $tree has no tests to run; that is a failure" >&2
    status=1
    continue
  fi
  echo "== $tree: $count tests"
  log=$tree/test-output.log
  if (cd "$tree" && ctest --output-on-failure --no-tests=error -j"$jobs") 2>&1 | tee "$log"; then
    continue
  fi
  # LeakSanitizer's stop-the-world tracer now and then crashes at a process's
  # exit ("Tracer caught signal 11"), after the test itself has passed: a
  # known fault of the sanitizer runtime, not a verdict on the test. When
  # that is all that failed, those tests run once more; any other failure
  # stands as it is.
  verdict=$(awk '
    /^ *[0-9]+\/[0-9]+ Test +#[0-9]+:/ {
      match($0, /#[0-9]+/); current = substr($0, RSTART + 1, RLENGTH - 1)
      if ($0 ~ /\*\*\*/) failed[current] = 1
      next
    }
    /LeakSanitizer has encountered a fatal error/ { if (current != "") tracer[current] = 1 }
    END {
      n = 0
      for (t in failed) { if (!(t in tracer)) { print "other"; exit } ; n++ }
      print (n ? "tracer" : "other")
    }' "$log")
  if [ "$verdict" = tracer ]; then
    echo "test.sh: only LeakSanitizer's own tracer crashed in $tree; running those tests once more"
    (cd "$tree" && ctest --output-on-failure --rerun-failed) || status=1
  else
    status=1
  fi
done
exit $status
