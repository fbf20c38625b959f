#!/usr/bin/env bash
# Installs the Debian packages a job needs; packages already present are
# skipped, so a second run costs only the dpkg query. The lists are complete
# for a minimal Debian 12 or 13 with --no-install-recommends (scripts/check-fresh.sh
# proves it); name one or more sets:
#   run         - building and running the program
#   test        - that plus the test and benchmark tools, and the window
#                 managers the tests run the program under: openbox,
#                 mutter (GNOME's; keeps minimised windows mapped),
#                 metacity (lets the Motif hints take buttons away) and i3
#                 (tiling)
#   screenshots - the test set, whose window manager (openbox) makes
#                 scripts/screenshots.sh show the title bars
#   package     - the run set plus what makes the Debian package
#   check-package - that plus what checks the package (lintian, the desktop
#                 entry and metainfo validators, Xvfb)
#   windows     - the run set plus the MinGW-w64 cross compiler, windres and
#                 icotool that build the Windows program, and Wine, Xvfb and
#                 the X tools that run it (scripts/build-windows.sh)
set -euo pipefail

# fluid is named although nothing here runs it: Debian's FLTK CMake package,
# which find_package(FLTK) loads, imports it and fails when it is missing,
# and libfltk1.3-dev only recommends it.
# libfontconfig-dev: the layer finds its Japanese faces through fontconfig,
# which libfltk1.3-dev does not bring.
# libpng-dev: the build decodes the hicolor PNGs into the program's icons.
run=(g++ cmake make pkg-config libfltk1.3-dev fluid libgl1-mesa-dev libglu1-mesa-dev
     libgl1-mesa-dri fonts-ipafont-gothic libfontconfig-dev libpng-dev)
# clang and libclang-rt-dev follow the release's default clang, so the
# sanitizer and fuzzer runtimes always match the compiler.
# i3 is the tiling manager of the desktop table. The font table draws with
# Xft itself (libxft-dev) under three font sets: the IPA faces, Noto CJK
# (the Japanese face of desktops without IPA) and DejaVu alone (a desktop
# with no Japanese face). fcitx5 is the input method the fields are tried
# with, on a session bus of its own (dbus-daemon, and dbus-send from
# dbus-bin to ask it); locales brings the locales those tests run under.
test=(libgtest-dev libbenchmark-dev xvfb xauth xdotool x11-utils imagemagick clang
      libclang-rt-dev libxtst-dev libxdamage-dev libxft-dev xclip openbox mutter metacity
      i3-wm fonts-noto-cjk fonts-dejavu-core fcitx5 dbus-daemon dbus-bin locales)
# The locales the tests run the program under: German (a decimal comma),
# Japanese (the user's own) and Turkish (a dotless i in the case mapping).
test_locales=(de_DE.UTF-8 ja_JP.UTF-8 tr_TR.UTF-8)
# CPack's Debian generator finds the shared-library dependencies with
# dpkg-shlibdeps (dpkg-dev) and needs file(1) to tell which files are programs.
package=(dpkg-dev file)
check_package=(lintian desktop-file-utils appstream xvfb xauth x11-utils)
# The posix thread model of MinGW-w64 (GoogleTest needs it); icoutils makes
# the .ico files and lists the program's resources (wrestool); the host's g++
# (run set) builds the resource-script writer. Wine runs the program on Xvfb,
# xdotool and imagemagick drive it and read its pixels; locales gives Wine
# the Japanese locale. googletest is GoogleTest's sources, which the Windows
# tree's tests build with the cross compiler.
windows=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-tools icoutils wine wine64
         xvfb xdotool x11-utils imagemagick locales googletest)

packages=("${run[@]}")
locales=()
for set in "${@:-run}"; do
  case $set in
    run) ;;
    test) packages+=("${test[@]}"); locales+=("${test_locales[@]}") ;;
    screenshots) packages+=("${test[@]}"); locales+=("${test_locales[@]}") ;;
    package) packages+=("${package[@]}") ;;
    check-package) packages+=("${package[@]}" "${check_package[@]}") ;;
    windows) packages+=("${windows[@]}") ;;
    *) echo "install-deps.sh: unknown set '$set' (run, test, screenshots, package, check-package)" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$p")
done
# A locale counts as there when locale -a lists it (as ja_JP.utf8).
have_locale() { locale -a 2>/dev/null | grep -qix "${1%%.*}.utf-\?8"; }
missing_locales=()
for l in "${locales[@]}"; do
  have_locale "$l" || missing_locales+=("$l")
done
[ ${#missing[@]} -eq 0 ] && [ ${#missing_locales[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
if [ ${#missing[@]} -gt 0 ]; then
  # Listed twice by two sets, installed once.
  mapfile -t missing < <(printf '%s\n' "${missing[@]}" | sort -u)
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
if [ ${#missing_locales[@]} -gt 0 ]; then
  mapfile -t missing_locales < <(printf '%s\n' "${missing_locales[@]}" | sort -u)
  echo "Generating locales: ${missing_locales[*]}"
  for l in "${missing_locales[@]}"; do
    grep -qx "$l UTF-8" /etc/locale.gen 2>/dev/null || echo "$l UTF-8" | $sudo tee -a /etc/locale.gen >/dev/null
  done
  $sudo locale-gen >/dev/null
fi
