#!/usr/bin/env bash
# Builds the Release tree (the one scripts/test.sh tests) and runs every
# benchmark in one go, GL ones on Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DKURENOPI_SANITIZE=OFF
cmake --build build/release -j"$(nproc)"
shopt -s nullglob
benches=(build/release/bench/*_bench)
[ ${#benches[@]} -gt 0 ] || { echo "bench.sh: no benchmark was built in build/release" >&2; exit 1; }
source scripts/xvfb.sh
start_xvfb
for b in "${benches[@]}"; do
  echo "== $(basename "$b")"
  "$b" "$@"
done
# Mesa's rasteriser threads: the default (one per core) above, two here,
# pinned to two cores (the program it starts inherits the pinning); the
# launches are counted once, above. Thirty pairs of slices, not twenty: on two
# cores one frame of a mode can take twice as long as another.
# The last two of the cores this script was given (taskset or a cgroup may
# have given it any), not the last two numbers that nproc counts to.
allowed=()
for part in $(sed -n 's/^Cpus_allowed_list:[[:space:]]*//p' /proc/self/status | tr ',' ' '); do
  if [[ $part == *-* ]]; then allowed+=($(seq "${part%-*}" "${part#*-}")); else allowed+=("$part"); fi
done
[ ${#allowed[@]} -ge 2 ] || { echo "bench.sh: the two-core row needs two cores; it was given ${#allowed[@]}" >&2; exit 1; }
cores="${allowed[-2]},${allowed[-1]}"
echo "== render_bench, LP_NUM_THREADS=2, on cores $cores"
LP_NUM_THREADS=2 taskset -c "$cores" build/release/bench/render_bench --launches=0 "$@" --repeats=30
