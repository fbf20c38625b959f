#!/usr/bin/env bash
# Builds the Debian package, installs it with apt-get as a user would, checks
# that the installed program starts and shows its window under Xvfb, then
# removes the package again. Needs root or sudo.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

cmake -S . -B build/package -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
      -DKURENOPI_TESTS=OFF -DKURENOPI_BENCH=OFF >/dev/null
cmake --build build/package -j"$(nproc)" --target kurenopi
(cd build/package && cpack >/dev/null)
deb=$(ls build/package/kurenopi_*.deb | head -n 1)
echo "package: $deb"
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "./$deb" >/dev/null
trap 'DEBIAN_FRONTEND=noninteractive $sudo apt-get remove -y -qq kurenopi >/dev/null || true' EXIT

for f in /usr/bin/kurenopi /usr/share/applications/kurenopi.desktop \
         /usr/share/icons/hicolor/48x48/apps/kurenopi.png /usr/share/icons/hicolor/16x16/apps/kurenopi.png; do
  [ -e "$f" ] || { echo "missing after install: $f" >&2; exit 1; }
done

source scripts/xvfb.sh
start_xvfb
trap 'kill $XVFB_PID 2>/dev/null || true; DEBIAN_FRONTEND=noninteractive $sudo apt-get remove -y -qq kurenopi >/dev/null || true' EXIT
/usr/bin/kurenopi &
program=$!
for _ in $(seq 1 100); do
  if xwininfo -root -tree | grep -q '"くれのぴ ver.1.0"'; then
    echo "installed program shows its window"
    kill $program
    exit 0
  fi
  sleep 0.1
done
echo "installed program did not show its window" >&2
kill $program 2>/dev/null || true
exit 1
