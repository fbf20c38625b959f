#!/usr/bin/env bash
# Runs the field-parser fuzzer (built by fuzz/CMakeLists.txt) for a bounded
# time from a few seeds and the field's alphabet. Exit 77 (skipped) when no
# fuzzer could be built (no clang); any finding fails.
#   run-fuzz.sh <fuzzer> <work dir> [seconds]
set -euo pipefail
fuzzer=${1:-}
work=$2
seconds=${3:-25}

if [ -z "$fuzzer" ] || [ ! -x "$fuzzer" ]; then
  echo "no fuzzer built (clang++ not found): fuzzing skipped"
  exit 77
fi

mkdir -p "$work/corpus"
# A few seeds and the field's alphabet as a dictionary.
printf '10.00' > "$work/corpus/seed-plain"
printf '%s' '-.5' > "$work/corpus/seed-fraction"
printf '1.5.3' > "$work/corpus/seed-points"
printf '\x01%0300d' 0 > "$work/corpus/seed-long"
printf '"-"\n"."\n"0"\n"9"\n"1.00"\n"128"\n' > "$work/number_field.dict"

cd "$work"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=1"
"$fuzzer" -max_total_time="$seconds" -max_len=400 -timeout=10 -rss_limit_mb=1024 \
  -dict=number_field.dict -print_final_stats=1 corpus
