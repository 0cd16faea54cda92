#!/bin/sh
# The real program where no graphical desktop can be reached: it says so in one line on stderr,
# writes nothing else, and ends with status 1. Cases: no DISPLAY, with the X platform asked for
# and with Qt left to choose; and a DISPLAY that names a display no server runs.
# Usage: no_display.sh PROGRAM
set -u

program=${1:?usage: no_display.sh PROGRAM}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
expected="$(basename "$program"): this program needs a graphical desktop, and no display could be opened"

# A display number with no server behind it.
n=4000
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done

status=0
# check NAME ENV...: one run of the program under `env -u ... ENV...`.
check() {
  name=$1
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE -u QT_QPA_PLATFORM "$@" "$program" \
    >"$work/out" 2>"$work/err" </dev/null
  code=$?
  if [ "$code" -ne 1 ] || [ -s "$work/out" ] || [ "$(cat "$work/err")" != "$expected" ]; then
    echo "no display ($name): FAIL: status $code, printed:" >&2
    cat "$work/out" "$work/err" >&2
    status=1
  fi
}

check "no DISPLAY, xcb" QT_QPA_PLATFORM=xcb
check "no DISPLAY, Qt's choice"
check "DISPLAY=:$n, Qt's choice" DISPLAY=:$n
[ "$status" -eq 0 ] && echo "no display: PASS"
exit "$status"
