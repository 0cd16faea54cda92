#!/bin/sh
# The real program whose X server goes away while its home window is on the screen: it says so
# in one line on stderr, writes nothing else, and ends with status 1.
# Usage: lost_display.sh PROGRAM
set -u

program=${1:?usage: lost_display.sh PROGRAM}
work=$(mktemp -d)

fail() {
  echo "lost display: FAIL: $*" >&2
  for stream in out err; do
    if [ -s "$work/program.$stream" ]; then
      echo "lost display: the program's std$stream:" >&2
      cat "$work/program.$stream" >&2
    fi
  done
  exit 1
}

. "$(dirname "$0")/../desktop/x_session.sh"

expected="$(basename "$program"): the connection to the display was lost"

start_xvfb
QT_QPA_PLATFORM=xcb "$program" >"$work/program.out" 2>"$work/program.err" </dev/null &
program_pid=$!

i=0
until w=$(window_titled "人物成長模擬器") && [ -n "$w" ]; do
  kill -0 "$program_pid" 2>/dev/null || fail "the program ended before its home window showed"
  i=$((i + 1))
  [ "$i" -gt 100 ] && fail "no visible home window within 10 s"
  sleep 0.1
done

kill "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null
xvfb_pid=

program_ends "its display went away"

[ "$status" -eq 1 ] || fail "the program exited with status $status, not 1"
[ -s "$work/program.out" ] && fail "the program wrote to stdout"
[ "$(cat "$work/program.err")" = "$expected" ] || fail "stderr is not the one line \"$expected\""
echo "lost display: PASS"
