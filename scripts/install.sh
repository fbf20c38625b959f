#!/usr/bin/env bash
# Installs the program like a desktop program, as root or through sudo:
#   install.sh      - cmake --install into /usr/local (bin/, the desktop
#                     entry, the hicolor icons, the metainfo, the manual page)
#                     from the tree build/package
#   install.sh deb  - the same files as a Debian package in /usr, built by
#                     CPack in a tree of its own, build/deb, and installed
#                     with apt-get (apt-get remove kurenopi takes it away)
#   install.sh remove - takes away what install.sh put under /usr/local: the
#                     files in CMake's install manifest (build/package/
#                     install_manifest.txt), or, without one, the same list
#                     made again by installing into a scratch folder; then
#                     the folders the install made (build/package/
#                     install_folders.txt) that are empty now
# The package is built apart so that CPack, which writes an install
# manifest of its own, never touches the one remove reads. Both trees are
# configured without tests, so only the packages for building are needed.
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
folders=build/package/install_folders.txt

configure() {  # configure TREE: the program alone, for the prefix
  cmake -S . -B "$1" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DKURENOPI_SANITIZE=OFF \
        -DCMAKE_INSTALL_PREFIX=$prefix
  cmake --build "$1" -j"$(nproc)" --target kurenopi
}
# The files an install of build/package puts under the prefix, one a line,
# from an install into a scratch folder.
planned_files() {
  local scratch
  scratch=$(mktemp -d)
  DESTDIR="$scratch" cmake --install build/package >/dev/null
  (cd "$scratch" && find . ! -type d | sed 's|^\.||')
  rm -rf "$scratch"
}

if [ "$how" = remove ]; then
  list=$(mktemp)
  trap 'rm -f "$list"' EXIT
  if [ -f "$manifest" ]; then
    cp "$manifest" "$list"
  else
    scripts/install-deps.sh run
    configure build/package
    planned_files > "$list"
  fi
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
    fi
  done < "$list"
  # The folders the install made, deepest first, where nothing else has
  # put a file since; the program's own documentation folder always goes
  # with its files. Folders that were there before stay.
  {
    [ -f "$folders" ] && cat "$folders"
    echo "$prefix/share/doc/kurenopi"
  } | awk '{print length($0) "\t" $0}' | sort -rn | cut -f2- | uniq | while IFS= read -r dir; do
    case $dir in
      "$prefix"/*) ;;
      *) continue ;;
    esac
    case $dir in
      *..*) continue ;;
    esac
    if [ -d "$dir" ] && $sudo rmdir -- "$dir" 2>/dev/null; then
      echo "removed folder $dir"
    fi
  done
  $sudo rm -f "$manifest" "$folders"
  echo "install.sh remove: $removed files removed from $prefix"
  exit 0
fi

if [ "$how" = cmake ]; then
  configure build/package
  # The folders this install will make, remembered for remove, along with
  # those an earlier install made.
  made=$(mktemp)
  trap 'rm -f "$made"' EXIT
  [ -f "$folders" ] && cat "$folders" > "$made"
  planned_files | while IFS= read -r file; do
    dir=$(dirname "$file")
    while [ "$dir" != "$prefix" ] && [ "$dir" != / ] && [ ! -d "$dir" ]; do
      echo "$dir"
      dir=$(dirname "$dir")
    done
  done >> "$made"
  sort -u "$made" > "$folders"
  $sudo cmake --install build/package
else
  configure build/deb
  rm -f build/deb/kurenopi_*.deb
  (cd build/deb && cpack)
  deb=$(ls build/deb/kurenopi_*.deb)
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "./$deb"
fi
