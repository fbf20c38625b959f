#!/usr/bin/env bash
# Installs the program like a desktop program, as root or through sudo:
#   install.sh      - cmake --install into /usr/local (bin/, the desktop
#                     entry, the hicolor icons, the metainfo, the manual page)
#   install.sh deb  - the same files as a Debian package in /usr, built by
#                     CPack and installed with apt-get (apt-get remove kurenopi
#                     takes it away again)
#   install.sh remove - takes away what install.sh put under /usr/local: the
#                     files in CMake's install manifest (build/package/
#                     install_manifest.txt), or, without one, the same list
#                     made again by installing into a scratch folder
# The build tree is build/package, configured without tests, so only the
# packages for building the program are needed.
set -euo pipefail
cd "$(dirname "$0")/.."
how=${1:-cmake}
case $how in
  cmake) scripts/install-deps.sh run ;;
  deb) scripts/install-deps.sh package ;;
  remove) ;;
  *) echo "install.sh: unknown way '$how' (leave it out, deb or remove)" >&2; exit 2 ;;
esac
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
prefix=/usr/local
manifest=build/package/install_manifest.txt

if [ "$how" = remove ]; then
  list=$(mktemp)
  trap 'rm -rf "$list" "${scratch:-}"' EXIT
  if [ -f "$manifest" ]; then
    cp "$manifest" "$list"
  else
    scripts/install-deps.sh run
    cmake -S . -B build/package -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DKURENOPI_SANITIZE=OFF \
          -DCMAKE_INSTALL_PREFIX=$prefix
    cmake --build build/package -j"$(nproc)" --target kurenopi
    scratch=$(mktemp -d)
    DESTDIR="$scratch" cmake --install build/package >/dev/null
    (cd "$scratch" && find . ! -type d | sed 's|^\.||') > "$list"
  fi
  # The files, and the program's own folder (share/doc/kurenopi); the
  # shared ones (bin/, share/applications/, the icon theme's) stay.
  removed=0
  while IFS= read -r file || [ -n "$file" ]; do # CMake ends the last line without one
    # Only what lies under the prefix, whatever the list says.
    case $file in
      "$prefix"/*) ;;
      *) continue ;;
    esac
    case $file in
      *..*) continue ;;
    esac
    if [ -e "$file" ] || [ -L "$file" ]; then
      $sudo rm -f -- "$file"
      echo "removed $file"
      removed=$((removed + 1))
      # A folder of the program's own goes with its last file.
      dir=$(dirname "$file")
      [ "$(basename "$dir")" = kurenopi ] && $sudo rmdir -- "$dir" 2>/dev/null || true
    fi
  done < "$list"
  $sudo rm -f "$manifest"
  echo "install.sh remove: $removed files removed from $prefix"
  exit 0
fi

cmake -S . -B build/package -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DKURENOPI_SANITIZE=OFF \
      -DCMAKE_INSTALL_PREFIX=$prefix
cmake --build build/package -j"$(nproc)" --target kurenopi
if [ "$how" = cmake ]; then
  $sudo cmake --install build/package
else
  rm -f build/package/kurenopi_*.deb
  (cd build/package && cpack)
  deb=$(ls build/package/kurenopi_*.deb)
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "./$deb"
fi
