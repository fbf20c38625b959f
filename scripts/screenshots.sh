#!/usr/bin/env bash
# Pictures of every dialog in docs/ (docs/dialog-<id>.png): builds the
# picture program, opens each dialog over a main window on a private Xvfb and
# captures it. With openbox (installed by install-deps.sh screenshots) the
# pictures include the title bar and its close box.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh screenshots

cmake -S . -B build/screenshots -DCMAKE_BUILD_TYPE=Release -DKURENOPI_BENCH=OFF >/dev/null
cmake --build build/screenshots -j"$(nproc)" --target dialog_screenshots

source scripts/xvfb.sh
start_xvfb
if command -v openbox >/dev/null 2>&1; then
  openbox >/dev/null 2>&1 &
  wm=$!
  trap 'kill $wm 2>/dev/null || true; kill $XVFB_PID 2>/dev/null || true' EXIT
  # The window manager is up once it has claimed the root window.
  for _ in $(seq 1 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
  done
fi
mkdir -p docs
build/screenshots/tests/dialog_screenshots docs
