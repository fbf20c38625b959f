#!/usr/bin/env bash
# The layer rules catch a library of the program that calls the platform
# past winapi.h, and only that call; one that keeps to winapi.h passes. And
# inside the layer they catch Xlib, GLX, FLTK's internals and the tests'
# hooks where they do not belong, in a tree planted with one of each.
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

tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/platform/window" "$tree/platform/x11" "$tree/platform/fltk" "$tree/platform/gl" "$tree/platform/menu"
printf '#include <X11/Xlib.h>\n#include <FL/x.H>\n' >"$tree/platform/window/planted.cpp"
printf '#include <GL/glx.h>\n#include "platform/testing/testing.h"\n' >"$tree/platform/menu/planted.cpp"
printf '// Fl::e_keysym, in a comment\nvoid f() { Fl::e_keysym = 0; }\n' >"$tree/platform/menu/event.cpp"
# What the folders named for them may hold.
printf '#include <X11/Xlib.h>\n#include <FL/x.H>\n' >"$tree/platform/x11/kept.cpp"
printf '#define FL_INTERNALS\n#include <FL/x.H>\nvoid f() { Fl::e_keysym = 0; }\n' >"$tree/platform/fltk/kept.cpp"
printf '#include <GL/glx.h>\n' >"$tree/platform/gl/kept.cpp"
said=$(bash "$here/layer_rules.sh" "$tree")
status=$?
expected="platform/window/planted.cpp:1:X11/Xlib.h: Xlib and FL/x.H belong to platform/x11/ (and FLTK's internals to platform/fltk/)
platform/window/planted.cpp:2:FL/x.H: Xlib and FL/x.H belong to platform/x11/ (and FLTK's internals to platform/fltk/)
platform/menu/planted.cpp:1:GL/glx.h: GLX belongs to platform/gl/
platform/menu/planted.cpp:2:platform/testing/testing.h: no file of the layer calls the tests' hooks (platform/testing/)
platform/menu/event.cpp:2: FLTK's internals belong to platform/fltk/
5 breach(es) of the layer rules"
if [ "$status" -ne 1 ] || [ "$(sort <<<"$said")" != "$(sort <<<"$expected")" ]; then
  echo "the breaches inside the layer were not caught as expected (exit $status):"
  echo "$said"
  failed=1
fi

[ "$failed" -eq 0 ] && echo "the rules catch the breaches and only them"
exit "$failed"
