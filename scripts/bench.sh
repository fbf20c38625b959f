#!/usr/bin/env bash
# Builds the Release tree (the one scripts/test.sh tests) and runs every
# benchmark in one go, GL ones on Xvfb. Work is placed on the cores this
# script was given (taskset or a cgroup may have given it any), named as
# /proc/self/status names them.
#   bash scripts/bench.sh [--quick] [options for every bench]
# --quick: a few rounds of everything, to see that every bench measures;
# its figures are rough.
set -euo pipefail
cd "$(dirname "$0")/.."
# Each bench takes the first of an option given twice: --quick's, then the
# caller's, then the two-core row's own.
quick=()
if [ "${1:-}" = --quick ]; then
  shift
  quick=(--rounds=20 --repeats=2 --launches=1 --seconds=0.3 --presses=20 --idle-rounds=2 --starts=3)
fi
allowed=()
for part in $(sed -n 's/^Cpus_allowed_list:[[:space:]]*//p' /proc/self/status | tr ',' ' '); do
  if [[ $part == *-* ]]; then allowed+=($(seq "${part%-*}" "${part#*-}")); else allowed+=("$part"); fi
done
[ ${#allowed[@]} -ge 2 ] || { echo "bench.sh: the two-core row needs two cores; it was given ${#allowed[@]}" >&2; exit 1; }
scripts/install-deps.sh test
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DKURENOPI_SANITIZE=OFF
# As many jobs as cores given: the build runs on those alone.
cmake --build build/release -j"${#allowed[@]}"
shopt -s nullglob
benches=(build/release/bench/*_bench)
[ ${#benches[@]} -gt 0 ] || { echo "bench.sh: no benchmark was built in build/release" >&2; exit 1; }
source scripts/xvfb.sh
start_xvfb
# Each bench takes the options it knows and leaves the others.
for b in "${benches[@]}"; do
  echo "== $(basename "$b")"
  "$b" "${quick[@]}" "$@"
done
# Mesa's rasteriser threads: the default (one per core) above, two here, on
# the last two of the given cores, which render_bench holds itself and the
# program it starts on, its picture watch on the rest of them; the launches
# are counted once, above. More pairs of slices than above: on two cores the
# frames of a mode spread wider (the x prog quartiles show how wide).
cores="${allowed[-2]},${allowed[-1]}"
echo "== render_bench, LP_NUM_THREADS=2, on cores $cores"
LP_NUM_THREADS=2 build/release/bench/render_bench --launches=0 "${quick[@]}" "$@" --repeats=30 --cores="$cores"
