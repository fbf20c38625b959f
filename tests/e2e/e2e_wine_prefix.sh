#!/usr/bin/env bash
# The Wine prefix the both-builds table runs the Windows program in:
#   e2e_wine_prefix.sh setup PREFIX    a fresh prefix, Japanese faces for the
#                                      dialogs and for Wine's own boxes, and a
#                                      persistent wineserver (a process then
#                                      starts in a moment, not in seconds)
#   e2e_wine_prefix.sh cleanup PREFIX  ends that wineserver
# Without Wine, setup leaves no "ready" mark and the Wine rows skip, saying so.
set -euo pipefail
what=$1 prefix=$2
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LANG=ja_JP.UTF-8
# No window of wineboot's on anyone's display.
unset DISPLAY WAYLAND_DISPLAY
case $what in
setup)
  if [ -d "$prefix" ]; then wineserver -k 2>/dev/null || true; fi
  rm -rf "$prefix"
  if ! command -v wine >/dev/null || ! command -v wineserver >/dev/null; then
    echo "no wine on PATH: the Wine rows skip"
    exit 0
  fi
  mkdir -p "$prefix"
  wineboot -i </dev/null >/dev/null 2>&1
  for face in "ＭＳ Ｐゴシック" Tahoma; do
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /t REG_SZ /d IPAPGothic /f \
      </dev/null >/dev/null 2>&1
  done
  # What wineboot left running has no display (a desktop that stayed would
  # keep every later window off the tests' servers): a server alone stays,
  # in its own session, its streams away from ctest's pipes.
  wineserver -k 2>/dev/null || true
  wineserver -w
  setsid wineserver -p </dev/null >/dev/null 2>&1
  touch "$prefix/ready"
  ;;
cleanup)
  if command -v wineserver >/dev/null && [ -d "$prefix" ]; then wineserver -k 2>/dev/null || true; fi
  ;;
*)
  echo "usage: $0 setup|cleanup PREFIX" >&2
  exit 2
  ;;
esac
