#!/usr/bin/env bash
# The Windows tests' fixtures, run by ctest as setup and cleanup tests:
#   wine_fixture.sh display-start|display-stop|server-start|server-stop|prefix-make STATE
# display-start starts a private Xvfb, which picks a free display number
# itself, and writes that number to STATE/display for the tests' launcher;
# server-start empties STATE/prefix and starts a persistent wineserver on it
# (a Wine process then starts in a moment, not seconds); prefix-make makes
# the prefix under that server, on that display, with the Japanese font
# replacements.
set -euo pipefail
step=$1
state=$2
mkdir -p "$state"
export WINEPREFIX="$state/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

# The Xvfb a run started, when its id in STATE/xvfb.pid still names one.
running_xvfb() {
  local pid
  pid=$(cat "$state/xvfb.pid" 2>/dev/null) || return 1
  [ -n "$pid" ] && tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -q '^Xvfb ' || return 1
  echo "$pid"
}
stop_xvfb() {
  local pid
  pid=$(running_xvfb) || { rm -f "$state/display" "$state/xvfb.pid"; return 0; }
  kill "$pid"
  while kill -0 "$pid" 2>/dev/null; do sleep 0.05; done
  rm -f "$state/display" "$state/xvfb.pid"
}

case $step in
  display-start)
    # One left by a run that was killed goes first.
    stop_xvfb
    out="$state/displayfd"
    : >"$out"
    # Its own session, and no pipe of ctest's: ctest would wait for it.
    setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
      3>"$out" </dev/null >/dev/null 2>&1 &
    echo $! >"$state/xvfb.pid"
    for _ in $(seq 1 400); do
      n=$(grep -x '[0-9][0-9]*' "$out" 2>/dev/null || true)
      if [ -n "$n" ]; then
        echo ":$n" >"$state/display"
        rm -f "$out"
        echo "Xvfb on :$n"
        exit 0
      fi
      kill -0 "$(cat "$state/xvfb.pid")" 2>/dev/null || break
      sleep 0.05
    done
    echo "Xvfb did not start" >&2
    exit 1 ;;
  display-stop)
    stop_xvfb ;;
  server-start)
    # A server left on the prefix by a killed run goes with the prefix.
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    rm -rf "$WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    wineserver -p </dev/null >/dev/null 2>&1 ;;
  server-stop)
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true ;;
  prefix-make)
    # On the tests' display: the desktop process wineboot leaves running
    # under the persistent server is the one whose display every window of
    # the run gets.
    DISPLAY=$(cat "$state/display")
    export DISPLAY
    wineboot -i </dev/null >/dev/null 2>&1
    # Japanese in the dialogs' face and in Wine's own (message boxes).
    for face in "ＭＳ Ｐゴシック" Tahoma; do
      wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /t REG_SZ /d IPAPGothic /f \
        </dev/null >/dev/null 2>&1
    done
    echo "prefix $WINEPREFIX" ;;
  *)
    echo "wine_fixture.sh: unknown step $step" >&2
    exit 2 ;;
esac
