# Sourced by the desktop tests: a private Xvfb, the program's windows found by their titles, the
# program's end, and cleaning up after both. The test sets `work` (a fresh directory) and defines
# `fail MESSAGE` before sourcing this; it may set `wm_pid` and `program_pid` for the cleanup.
# Nothing here depends on the caller's locale: titles are compared as UTF-8 bytes.

# Twips in a pixel at 96 dpi, as plat::kTwipsPerPixel (src/platform/window_layout.h): the windows'
# layout tables are in twips.
twips_per_pixel=15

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

# window_titled TITLE: the program's first visible window whose title is TITLE, or nothing. The
# title is the UTF-8 one (_NET_WM_NAME, what window managers show), which xdotool's getwindowname
# reads as it is; its --name reads the legacy title, through the caller's locale.
window_titled() {
  for w in $(xdotool search --all --onlyvisible --pid "$program_pid" 2>/dev/null); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$1" ] && echo "$w" && return
  done
}

# window_titles: the titles of the program's visible windows, sorted, on one line.
window_titles() {
  for w in $(xdotool search --all --onlyvisible --pid "$program_pid" 2>/dev/null); do
    xdotool getwindowname "$w"
  done | sort | tr '\n' ' '
}

# program_ends AFTER: the program ends within 5 s after AFTER (what the test did); its exit
# status is then in `status`.
program_ends() {
  i=0
  while kill -0 "$program_pid" 2>/dev/null; do
    i=$((i + 1))
    [ "$i" -gt 50 ] && fail "the program was still running 5 s after $1"
    sleep 0.1
  done
  wait "$program_pid"
  status=$?
  program_pid=
}

# expect_exit: the program ends within 5 s, with status 0.
expect_exit() {
  program_ends 結束
  [ "$status" -eq 0 ] || fail "the program exited with status $status"
}
