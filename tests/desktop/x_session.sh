# Sourced by the desktop tests: a private Xvfb, the program's end, and cleaning up after both.
# The test sets `work` (a fresh directory) and defines `fail MESSAGE` before sourcing this;
# it may set `wm_pid` and `program_pid` for the cleanup.
xvfb_pid=
wm_pid=
program_pid=

cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# start_xvfb: a server on a display Xvfb picks itself (it writes the number once it accepts
# clients); DISPLAY is set to it.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  i=0
  while [ ! -s "$work/display" ]; do
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    i=$((i + 1))
    [ "$i" -gt 100 ] && fail "Xvfb gave no display within 10 s"
    sleep 0.1
  done
  DISPLAY=:$(cat "$work/display")
  export DISPLAY
}

# expect_exit: the program ends within 5 s, with status 0.
expect_exit() {
  i=0
  while kill -0 "$program_pid" 2>/dev/null; do
    i=$((i + 1))
    [ "$i" -gt 50 ] && fail "the program was still running 5 s after 結束"
    sleep 0.1
  done
  wait "$program_pid"
  status=$?
  program_pid=
  [ "$status" -eq 0 ] || fail "the program exited with status $status"
}
