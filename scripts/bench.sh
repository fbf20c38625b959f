#!/usr/bin/env bash
# Builds in Release and runs every benchmark in one go (GL ones on Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release
cmake --build build/release -j"$(nproc)"
source scripts/xvfb.sh
start_xvfb
for b in build/release/bench/*_bench; do
  echo "== $(basename "$b")"
  "$b" "$@"
done
# Mesa's rasteriser threads: the default (one per core) above, two here.
echo "== render_bench, LP_NUM_THREADS=2"
LP_NUM_THREADS=2 build/release/bench/render_bench "$@"
