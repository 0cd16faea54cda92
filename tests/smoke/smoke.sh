#!/bin/sh
# One launch of the real program under Xvfb: the home window appears, with a legacy title that
# reads as its UTF-8 one; text in scripts that no font at hand can shape, typed into the address
# box, leaves the console silent; "重新開始" opens the entry window, "結束" ends the program with
# status 0, and the console stays silent throughout. No window manager runs, so every window's
# client area sits exactly where it was designed.
# Usage: smoke.sh PROGRAM
set -u

program=${1:?usage: smoke.sh PROGRAM}
work=$(mktemp -d)

fail() {
  echo "smoke: FAIL: $*" >&2
  if [ -s "$work/program.out" ]; then
    echo "smoke: the program printed:" >&2
    cat "$work/program.out" >&2
  fi
  exit 1
}

. "$(dirname "$0")/../desktop/x_session.sh"

px() { echo $(($1 / twips_per_pixel)); }

# Screen position of the centre of a control: window client left/top, then the control's rect.
centre() {
  echo "$(($(px "$1") + $(px "$3") + $(px "$5") / 2)) $(($(px "$2") + $(px "$4") + $(px "$6") / 2))"
}

start_xvfb

QT_QPA_PLATFORM=xcb "$program" >"$work/program.out" 2>&1 &
program_pid=$!

# waitfor TITLE: the window with exactly this title becomes visible within 10 s; its legacy
# title (WM_NAME, which older window managers show) then decodes, as they decode it in a UTF-8
# locale, to the same text as its UTF-8 one, whatever the program's own locale.
waitfor() {
  i=0
  until w=$(window_titled "$1") && [ -n "$w" ]; do
    i=$((i + 1))
    [ "$i" -gt 100 ] && fail "no visible window \"$1\" within 10 s"
    sleep 0.1
  done
  legacy=$(LC_ALL=C.UTF-8 xprop -id "$w" WM_NAME | sed 's/^WM_NAME([A-Z0-9_]*) = //')
  utf8=$(LC_ALL=C.UTF-8 xprop -id "$w" _NET_WM_NAME | sed 's/^_NET_WM_NAME([A-Z0-9_]*) = //')
  [ "$legacy" = "\"$1\"" ] && [ "$utf8" = "\"$1\"" ] ||
    fail "\"$1\" has the legacy title $legacy and the title $utf8"
}

# click X Y: a left click at a screen position.
click() { xdotool mousemove --sync "$1" "$2" click 1 || fail "xdotool could not click at $1,$2"; }

# The home window (Form58): client at 2010,735 twips.
waitfor "人物成長模擬器"
# Syriac, Thaana, Devanagari and Khmer in the address box (Text1). xdotool reads its text in
# the locale it runs in: C.UTF-8, which every Debian 12 has.
click $(centre 2010 735 120 600 2175 285)
LC_ALL=C.UTF-8 xdotool type --delay 20 "ܫܠܡܐ ދިވެހި हिन्दी ខ្មែរ" ||
  fail "xdotool could not type in the address box"
click $(centre 2010 735 3360 120 1215 975)   # 重新開始 (Command1)
waitfor "輸入參數"
click $(centre 2010 735 2040 1080 1335 255)  # 結束 (Command2)

expect_exit
[ -s "$work/program.out" ] && fail "the program wrote to the console"
echo "smoke: PASS"
