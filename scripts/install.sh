#!/usr/bin/env bash
# Installs the program like a desktop program, as root or through sudo:
#   install.sh      - cmake --install into /usr/local (bin/, the desktop
#                     entry, the hicolor icons, the metainfo, the manual page)
#   install.sh deb  - the same files as a Debian package in /usr, built by
#                     CPack and installed with apt-get (apt-get remove kurenopi
#                     takes it away again)
# The build tree is build/package, configured without tests, so only the
# packages for building the program are needed.
set -euo pipefail
cd "$(dirname "$0")/.."
how=${1:-cmake}
case $how in
  cmake) scripts/install-deps.sh run ;;
  deb) scripts/install-deps.sh package ;;
  *) echo "install.sh: unknown way '$how' (leave it out, or deb)" >&2; exit 2 ;;
esac
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

cmake -S . -B build/package -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DKURENOPI_SANITIZE=OFF \
      -DCMAKE_INSTALL_PREFIX=/usr/local
cmake --build build/package -j"$(nproc)" --target kurenopi
if [ "$how" = cmake ]; then
  $sudo cmake --install build/package
else
  rm -f build/package/kurenopi_*.deb
  (cd build/package && cpack)
  deb=$(ls build/package/kurenopi_*.deb)
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "./$deb"
fi
