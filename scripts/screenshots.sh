#!/usr/bin/env bash
# Pictures for docs/: the main window after a few subdivisions, filled and
# lit (docs/main-window.png), and every dialog (docs/dialog-<id>.png), each
# over a main window on a private Xvfb. With openbox (installed by install-deps.sh screenshots) the
# pictures include the title bar and its close box.
#   screenshots.sh [--dpi N]
# With --dpi the desktop says N dpi (Xft.dpi, as desktops set it for their
# scale) and the pictures are docs/main-window-Ndpi.png and
# docs/dialog-<id>-Ndpi.png.
set -euo pipefail
cd "$(dirname "$0")/.."
dpi=""
if [ "${1:-}" = "--dpi" ]; then
  dpi=${2:?--dpi needs a number}
  [[ $dpi =~ ^[0-9]+$ ]] || { echo "--dpi needs a whole number" >&2; exit 2; }
elif [ $# -gt 0 ]; then
  echo "usage: $0 [--dpi N]" >&2
  exit 2
fi
suffix=${dpi:+-${dpi}dpi}
scripts/install-deps.sh screenshots

cmake -S . -B build/screenshots -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DKURENOPI_SANITIZE=OFF >/dev/null
cmake --build build/screenshots -j"$(nproc)" --target dialog_screenshots kurenopi

source scripts/xvfb.sh
if [ -n "$dpi" ]; then
  start_xvfb -dpi "$dpi"
  xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	$dpi"
else
  start_xvfb
fi
if command -v openbox >/dev/null 2>&1; then
  openbox >/dev/null 2>&1 &
  wm=$!
  trap 'kill $wm 2>/dev/null || true; kill $XVFB_PID 2>/dev/null || true' EXIT
  # Openbox claims the root window first and loads its theme after; a window
  # mapped in between is never framed (on a fresh system, without a font
  # cache yet, that takes seconds). It names its theme on the root once it
  # has loaded it.
  for _ in $(seq 1 600); do
    xprop -root _OB_THEME 2>/dev/null | grep -q ' = ' && break
    sleep 0.05
  done
fi
mkdir -p docs
# The program itself, driven as a user would.
build/screenshots/shell/kurenopi &
program=$!
main=""
for _ in $(seq 1 100); do
  main=$(xwininfo -root -tree | awk '/"くれのぴ ver.1.0"/ {print $1}' | head -n 1)
  [ -n "$main" ] && break
  sleep 0.1
done
[ -n "$main" ] || { echo "main window did not appear" >&2; kill $program; exit 1; }
# Focus is refused (BadMatch) while the window is not mapped, and the window
# manager unmaps it for a moment when it frames it: wait until it is framed
# (the manager gives it _NET_FRAME_EXTENTS) and mapped again.
ready=0
for _ in $(seq 1 300); do
  if [ -z "${wm:-}" ] || xprop -id "$main" _NET_FRAME_EXTENTS 2>/dev/null | grep -q ' = '; then
    xwininfo -id "$main" 2>/dev/null | grep -q 'Map State: IsViewable' && { ready=1; break; }
  fi
  sleep 0.1
done
[ $ready -eq 1 ] || { echo "main window was not mapped within 30 s" >&2; kill $program; exit 1; }
xdotool windowfocus --sync "$main"
xdotool key --delay 60 space space space space space ctrl+p ctrl+l
sleep 1
import -frame -window "$main" "png:docs/main-window$suffix.png"
kill $program
wait $program 2>/dev/null || true
build/screenshots/tests/dialogs/dialog_screenshots docs "$suffix"
echo "wrote docs/main-window$suffix.png and docs/dialog-*$suffix.png"
