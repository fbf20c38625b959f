#!/usr/bin/env bash
# The layer rules catch a library of the program that calls the platform
# past winapi.h, and only that call; one that keeps to winapi.h passes.
#   layer_rules_catch.sh <source dir> <render lib> <platform lib> <breach lib> <kept lib>
set -uo pipefail
src=$1 render=$2 platform=$3 breach=$4 kept=$5
here=$(dirname "$0")
failed=0

said=$(bash "$here/layer_rules.sh" "$src" "$render" "$platform" "$breach")
status=$?
expected="$(basename "$breach") calls PlatformInit of the platform, which platform/winapi.h does not declare
1 breach(es) of the layer rules"
if [ "$status" -ne 1 ] || [ "$said" != "$expected" ]; then
  echo "the breach was not caught as expected (exit $status):"
  echo "$said"
  failed=1
fi

said=$(bash "$here/layer_rules.sh" "$src" "$render" "$platform" "$kept")
status=$?
if [ "$status" -ne 0 ] || [ "$said" != "layer rules hold" ]; then
  echo "a library that keeps to winapi.h was refused (exit $status):"
  echo "$said"
  failed=1
fi

[ "$failed" -eq 0 ] && echo "the rules catch the breach and only it"
exit "$failed"
