#!/usr/bin/env bash
# Whether a built program carries any of the tests' hooks: the functions
# the hooks library (platform_testing) defines, read from its symbols, must
# not be defined in the program. Exit 1, naming each hook found, when one
# is; also when no symbol could be read from either file, as from a stripped
# program, which would prove nothing.
#   test_hooks_absent.sh <hooks library> <program>
set -uo pipefail
hooks_lib=$1 program=$2

hooks=$(nm --defined-only "$hooks_lib" | awk 'NF == 3 && $2 ~ /^[TW]$/ { print $3 }' | sort -u)
defined=$(nm --defined-only "$program" | awk 'NF == 3 { print $3 }' | sort -u)
if [ -z "$hooks" ]; then
  echo "no hooks read from $hooks_lib"
  exit 1
fi
# The program's own calls are there to be read: WinMain is the program's.
if ! grep -q WinMain <<<"$defined"; then
  echo "no symbols of the program read from $program"
  exit 1
fi
found=$(comm -12 <(echo "$hooks") <(echo "$defined"))
if [ -n "$found" ]; then
  echo "$(basename "$program") carries the tests' hooks:" $(c++filt <<<"$found" | sed -E 's/\(.*//')
  exit 1
fi
echo "$(basename "$program") carries none of the $(wc -l <<<"$hooks") hooks"
