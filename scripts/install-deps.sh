#!/usr/bin/env bash
# Installs the Debian packages the build needs; packages already present are
# skipped, so a second run costs only the dpkg query.
#   install-deps.sh run   - what building and running the program needs
#   install-deps.sh test  - that plus the test and benchmark tools, and a
#                         window manager (openbox) for the tests under one
#   install-deps.sh screenshots - that plus a window manager (openbox), so
#                         that scripts/screenshots.sh shows the title bars
set -euo pipefail

packages=(g++ cmake make pkg-config libfltk1.3-dev libgl1-mesa-dev libglu1-mesa-dev
          libgl1-mesa-dri fonts-ipafont-gothic)
if [ "${1:-run}" = test ] || [ "${1:-run}" = screenshots ]; then
  packages+=(libgtest-dev libbenchmark-dev xvfb xauth xdotool x11-utils
             imagemagick clang libclang-rt-14-dev dpkg-dev libxtst-dev libxdamage-dev xclip openbox)
fi
[ "${1:-run}" = screenshots ] && packages+=(openbox)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
