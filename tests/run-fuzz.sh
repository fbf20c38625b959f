#!/usr/bin/env bash
# Builds the field-parser fuzz target with clang (libFuzzer + ASan + UBSan)
# and runs it for a bounded time. Exit 77 (skipped) when clang is missing;
# any finding fails.
#   run-fuzz.sh <source dir> <work dir> [seconds]
set -euo pipefail
src=$1
work=$2
seconds=${3:-25}

cxx=""
for c in clang++ clang++-14; do
  if command -v "$c" >/dev/null 2>&1; then cxx=$c; break; fi
done
if [ -z "$cxx" ]; then
  echo "clang++ not found: fuzzing skipped"
  exit 77
fi

mkdir -p "$work/corpus"
"$cxx" -std=c++17 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$src" "$src/fuzz/number_field_fuzz.cpp" "$src/dialogs/number_field.cpp" \
  "$src/tests/number_field_oracle.cpp" -o "$work/number_field_fuzz"

# A few seeds and the field's alphabet as a dictionary.
printf '10.00' > "$work/corpus/seed-plain"
printf '%s' '-.5' > "$work/corpus/seed-fraction"
printf '1.5.3' > "$work/corpus/seed-points"
printf '\x01%0300d' 0 > "$work/corpus/seed-long"
printf '"-"\n"."\n"0"\n"9"\n"1.00"\n"128"\n' > "$work/number_field.dict"

cd "$work"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=1"
./number_field_fuzz -max_total_time="$seconds" -max_len=400 -timeout=10 -rss_limit_mb=1024 \
  -dict=number_field.dict -print_final_stats=1 corpus
