# Sourced: start_xvfb starts a virtual display and exports DISPLAY; stop_xvfb
# ends it. The X server picks a free display number itself (-displayfd), so
# that servers started side by side never race for one, and it dies with the
# shell that started it. A display counts as up once xdpyinfo answers on it.
#
# -noreset: by default an X server resets itself whenever its last client
# disconnects, and refuses connections while it does. A program that starts
# just as the client before it (xdpyinfo, a finished test) has left then
# finds no display, and SFML aborts it.
start_xvfb() {
  local attempt i n number_file
  number_file=$(mktemp)
  for attempt in 1 2 3; do
    : >"$number_file"
    setpriv --pdeathsig KILL -- Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
      3>"$number_file" >/dev/null 2>&1 &
    XVFB_PID=$!
    for i in $(seq 1 200); do
      n=$(head -n 1 "$number_file")
      if [[ $n =~ ^[0-9]+$ ]] && display_answers ":$n"; then
        export DISPLAY=":$n"
        rm -f "$number_file"
        return 0
      fi
      kill -0 "$XVFB_PID" 2>/dev/null || break
      sleep 0.05
    done
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    echo "xvfb: the virtual display did not come up (attempt $attempt of 3)" >&2
  done
  rm -f "$number_file"
  XVFB_PID=""
  echo "xvfb: could not start Xvfb" >&2
  return 1
}

# An X server that does not end within 5 s of being asked is killed, so
# that a test never waits on its display's end.
stop_xvfb() {
  local i
  if [[ -n "${XVFB_PID:-}" ]]; then
    kill "$XVFB_PID" 2>/dev/null || true
    for i in $(seq 1 100); do
      kill -0 "$XVFB_PID" 2>/dev/null || break
      sleep 0.05
    done
    kill -KILL "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
  fi
  XVFB_PID=""
  return 0
}

# display_answers [DISPLAY]: the X server of the display answers a client.
display_answers() { timeout 20 xdpyinfo -display "${1:-$DISPLAY}" >/dev/null 2>&1; }
