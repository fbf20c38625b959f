#!/usr/bin/env bash
# The Windows program as a user meets it under Wine, on a private Xvfb and a
# fresh Wine prefix: its imports and resources, the main window and its
# title, a drawn GL area, Space changing the picture, Esc asking "Exit", a
# settings dialog, and the quit code 0. Pictures of the main window, the
# Exit box and the dialog go to OUTDIR.
#   windows_smoke.sh [--dpi N] [EXE [OUTDIR]]
#                     (build/windows/kurenopi.exe, build/windows/smoke)
# With --dpi, Wine's desktop is set to N dpi (LogPixels) and the main window
# must be as large to the eye as at 96: 640 x 480 times N/96 device pixels.
# Packages: scripts/install-deps.sh windows. Exit 1 at the first failure.
set -euo pipefail
dpi=96
if [ "${1:-}" = --dpi ]; then
  dpi=$2
  shift 2
fi
root=$(cd "$(dirname "$0")/../.." && pwd)
exe=$(realpath "${1:-$root/build/windows/kurenopi.exe}")
out=${2:-$root/build/windows/smoke}
mkdir -p "$out"
out=$(realpath "$out")

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
pass() { echo "ok: $*"; }

[ -f "$exe" ] || fail "$exe does not exist (scripts/build-windows.sh builds it)"

# No DLL but the system's own.
allowed='^(KERNEL32|USER32|GDI32|OPENGL32|GLU32|msvcrt)\.dll$'
imports=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\tDLL Name: //p')
while read -r dll; do
  [[ $dll =~ $allowed ]] || fail "imports $dll"
done <<<"$imports"
pass "imports only $(echo $imports)"

# Every resource, in the Japanese language.
listing=$(wrestool -l "$exe")
for want in "type=14 --name=107" "type=14 --name=108" "type=4 --name=109" "type=9 --name=109" \
            "type=5 --name=103" "type=5 --name=129" "type=5 --name=131" "type=5 --name=132" \
            "type=5 --name=134" "type=6 --name=7" "type=16 --name=1" "type=24 --name=1"; do
  grep -q -- "--$want --language=1041 " <<<"$listing" || fail "no resource $want"
done
pass "resources listed by wrestool"

source "$root/scripts/xvfb.sh"
# Room for the window at the largest scale asked for.
start_xvfb -screen 0 "$((1280 * dpi / 96))x$((1024 * dpi / 96))x24"
prefix=$(mktemp -d)
program=""
cleanup() {
  [ -n "$program" ] && kill "$program" 2>/dev/null
  WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
  kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$prefix"
}
trap cleanup EXIT
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# One server for the whole run: each Wine process then starts in a moment.
wineserver -p || fail "wineserver -p"
wineboot -i >/dev/null 2>&1 || fail "wineboot -i"
# Japanese in the dialogs' face and in Wine's own (message boxes).
for face in "ＭＳ Ｐゴシック" Tahoma; do
  wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /t REG_SZ /d IPAPGothic /f \
    >/dev/null 2>&1 || fail "font replacement for $face"
done
# The desktop's scale, where Wine reads it for its fonts and for GetDpiForSystem.
for key in 'HKCU\Control Panel\Desktop' 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts'; do
  wine reg add "$key" /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1 || fail "LogPixels $dpi"
done

# until SECONDS COMMAND...: runs COMMAND every 0.1 s until it succeeds.
until_ok() {
  local end=$((SECONDS + $1))
  shift
  until "$@"; do
    [ $SECONDS -lt $end ] || return 1
    sleep 0.1
  done
}
# The visible window titled exactly $1 (Wine's "Default IME" windows and
# unmapped ones are skipped); prints its id.
window_named() {
  local id
  for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
    [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ] && { echo "$id"; return 0; }
  done
  return 1
}
found=""
find_window() { found=$(window_named "$1"); }
# The middle of the window, away from the menu bar.
grab_middle() { import -window "$1" -gravity center -crop 60%x60%+0+0 +repage "$2" 2>/dev/null; }
colours() { convert "$1" -format '%k' info:; }
drawn() { grab_middle "$main" "$out/first.png" && [ "$(colours "$out/first.png")" -gt 1 ]; }
changed() {
  grab_middle "$main" "$out/after.png" || return 1
  [ "$(compare -metric AE "$out/first.png" "$out/after.png" null: 2>&1 || true)" != 0 ]
}
# Typed as a user types, to the focused window: Wine 10 refuses events sent
# to its box's window (BadWindow).
key() { timeout 10 xdotool windowfocus --sync "$1" && xdotool key "${@:2}"; }

wine "$exe" >"$out/wine.log" 2>&1 &
program=$!
title="くれのぴ ver.1.0"
until_ok 60 find_window "$title" || fail "no window titled $title"
main=$found
xprop -id "$main" _NET_WM_NAME | grep -qF "\"$title\"" || fail "_NET_WM_NAME is not $title"
pass "main window $main titled $title"
# Wine's window is the outer one less the frame Wine draws round it: a few
# pixels at 96 dpi, a few more at larger scales.
width=$(xwininfo -id "$main" | sed -n 's/^ *Width: //p')
want=$((640 * dpi / 96))
[ "$width" -le "$want" ] && [ "$width" -ge $((want - 4 * dpi / 96 - 16)) ] ||
  fail "the main window is $width pixels wide at $dpi dpi, not about $want"
pass "main window $width pixels wide at $dpi dpi"

until_ok 20 drawn || fail "the GL area is one colour"
pass "GL area drawn ($(colours "$out/first.png") colours)"

key "$main" space space space
until_ok 20 changed || fail "Space left the picture as it was"
pass "Space changed the picture"
import -window "$main" "$out/main-window.png"

key "$main" Escape
until_ok 20 find_window Exit || fail "Esc brought no box titled Exit"
box=$found
import -window "$box" "$out/exit-box.png"
pass "Esc asks in a box titled Exit"
key "$box" n
until_ok 20 bash -c "! xwininfo -id $box 2>/dev/null | grep -q IsViewable" || fail "No left the Exit box open"
kill -0 "$program" 2>/dev/null || fail "No ended the program"

# The division settings from the menu: Alt+S opens the menu's loop, which
# takes the S queued behind it.
key "$main" alt+s s
until_ok 20 find_window "分割の設定" || fail "the division dialog did not open"
dialog=$found
import -window "$dialog" "$out/division-dialog.png"
pass "division dialog opened"
key "$dialog" Escape
until_ok 20 bash -c "! xwininfo -id $dialog 2>/dev/null | grep -q IsViewable" || fail "Esc left the dialog open"

# Esc and Yes end it, with WinMain's quit code.
key "$main" Escape
until_ok 20 find_window Exit || fail "no Exit box the second time"
key "$found" y
status=0
wait "$program" || status=$?
program=""
[ "$status" -eq 0 ] || fail "quit code $status"
pass "Yes ends the program with code 0"
echo "pictures: $out/main-window.png $out/exit-box.png $out/division-dialog.png"
