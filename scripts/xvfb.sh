# Sourced: start_xvfb starts a private Xvfb server for this shell and sets
# DISPLAY; the server is stopped when the shell exits. The server picks a
# free display number itself (-displayfd) and reports it once it accepts
# connections, so two scripts starting at once never share one. -noreset:
# the server neither resets when its last client leaves, hanging up on one
# still connecting, nor loses the root's resources. Arguments go to Xvfb.
start_xvfb() {
  local out n
  out=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset "$@" 3>"$out" >/dev/null 2>&1 &
  XVFB_PID=$!
  trap 'kill $XVFB_PID 2>/dev/null || true' EXIT
  for _ in $(seq 1 200); do
    n=$(grep -x '[0-9][0-9]*' "$out" 2>/dev/null || true)
    if [ -n "$n" ]; then
      rm -f "$out"
      export DISPLAY=":$n"
      return 0
    fi
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.05
  done
  rm -f "$out"
  echo "Xvfb did not start" >&2
  return 1
}
