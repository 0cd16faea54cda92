#!/bin/sh
# The main road of the real program under Xvfb, played by clicks as a user would, with or without
# a window manager: "重新開始", a value through the keypad, "下一步", "職業", "男性職業", "士兵",
# "LV UP" three times, "轉職", the class again, "計算攻防", "結束"; Enter after a keypad value and
# after "轉職" checks where the keyboard focus went back. Under a window manager, the keypad and a
# refusal's message box, minimised, come back at a click on a window that waits for them; under
# none, the keyboard is where the program gives it after that message box, after 重新開始, and
# after 輸入 that follows a click in the entry window while it waited for the keypad. After
# each step the expected windows are mapped, the program (and the window manager) stay idle for a
# second, and the sheet shows what the clicks give; the program reports the texts it writes
# through its own logging category, which only this test turns on. The run ends with status 0 and
# nothing else on the console, not even from Qt, whose messages this test turns on too: only notes
# about the machine that runs the test are let pass. The values expected here are those of
# tests/scenarios/desktop_road.scenario.
# Usage: road.sh PROGRAM [WINDOW-MANAGER]   (openbox, icewm, or none)
set -u

program=${1:?usage: road.sh PROGRAM [openbox|icewm|none]}
wm=${2:-none}
work=$(mktemp -d)
step=start

fail() {
  echo "road ($wm): FAIL at $step: $*" >&2
  if [ -s "$work/program.out" ]; then
    echo "road ($wm): the program printed (last lines):" >&2
    tail -n 20 "$work/program.out" >&2
  fi
  exit 1
}

. "$(dirname "$0")/x_session.sh"
start_xvfb

# The window manager is ready once it has claimed the screen (_NET_SUPPORTING_WM_CHECK).
case $wm in
  none) ;;
  openbox | icewm)
    command -v "$wm" >/dev/null || fail "$wm is not installed (tools/setup installs it)"
    # A home of its own: no user settings; icewm without its task bar, whose clock ticks.
    mkdir -p "$work/.icewm"
    echo ShowTaskBar=0 >"$work/.icewm/preferences"
    HOME=$work "$wm" >"$work/wm.log" 2>&1 &
    wm_pid=$!
    i=0
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
      kill -0 "$wm_pid" 2>/dev/null || fail "$wm did not start: $(cat "$work/wm.log")"
      i=$((i + 1))
      [ "$i" -gt 100 ] && fail "$wm did not manage the screen within 10 s"
      sleep 0.1
    done
    ;;
  *) fail "unknown window manager $wm" ;;
esac

# CPU time (user + system, in clock ticks) of a process.
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo 0; }

# The window manager finishes its own start (themes, fonts) before the program comes.
if [ -n "$wm_pid" ]; then
  i=0
  while :; do
    t0=$(ticks "$wm_pid")
    sleep 0.2
    [ "$(ticks "$wm_pid")" -eq "$t0" ] && break
    i=$((i + 1))
    [ "$i" -gt 50 ] && fail "$wm kept busy for 10 s after it started"
  done
fi

QT_QPA_PLATFORM=xcb QT_LOGGING_RULES="growth.texts.debug=true;growth.qt.debug=true" \
  "$program" >"$work/program.out" 2>&1 &
program_pid=$!

# expect TITLE...: exactly these windows of the program are mapped, within 10 s.
expect() {
  want=$(printf '%s\n' "$@" | sort | tr '\n' ' ')
  i=0
  while [ "$(window_titles)" != "$want" ]; do
    i=$((i + 1))
    [ "$i" -gt 100 ] && fail "expected the windows [$want], found [$(window_titles)]"
    sleep 0.1
  done
}

# begin STEP: the step that a failure names (ROAD_TRACE=1 also prints when each begins).
begin() {
  step=$1
  [ -z "${ROAD_TRACE:-}" ] || date +"%T.%N $step" >&2
}

# idle: with no input arriving, neither the program nor the window manager uses the processor for
# a second (a tick or two of late painting is allowed). Work that the last input started may
# end late on a busy machine: three tries, while a loop never ends.
idle() {
  sleep 0.3
  for try in 1 2 3; do
    p0=$(ticks "$program_pid")
    w0=0
    [ -n "$wm_pid" ] && w0=$(ticks "$wm_pid")
    sleep 1
    p1=$(ticks "$program_pid")
    w1=0
    [ -n "$wm_pid" ] && w1=$(ticks "$wm_pid")
    [ $((p1 - p0)) -le 2 ] && [ $((w1 - w0)) -le 2 ] && return
  done
  [ $((p1 - p0)) -le 2 ] || fail "the program used $((p1 - p0)) ticks in a second without input"
  fail "$wm used $((w1 - w0)) ticks in a second without input"
}

# wrote CONTROL TEXT: the last text the program wrote into that control is TEXT.
wrote() {
  found=$(sed -n "s/^growth\.texts: $1 //p" "$work/program.out" | tail -n 1)
  [ "$found" = "$2" ] || fail "expected $1 \"$2\", found \"$found\""
}

# click TITLE X Y [at_once]: a left click at a point of that window's client area (in pixels; the
# window manager decides where the frame is), with at_once its release sent right behind its
# press. A window covered there is brought to the front first, as a user would by its title bar.
click() {
  w=$(window_titled "$1")
  [ -n "$w" ] || fail "no window \"$1\" to click"
  # xwininfo's absolute place of the client area (xdotool's counts a frame's offset twice).
  x=$(($(xwininfo -id "$w" | sed -n 's/^ *Absolute upper-left X: *//p') + $2))
  y=$(($(xwininfo -id "$w" | sed -n 's/^ *Absolute upper-left Y: *//p') + $3))
  # From a corner: --sync waits for the pointer to move, and it may be there already.
  xdotool mousemove 0 0 mousemove --sync "$x" "$y" || fail "could not move to $1 at $2,$3"
  if ! on "$w"; then
    xdotool windowactivate --sync "$w" >/dev/null 2>&1 || fail "could not bring \"$1\" to the front"
    on "$w" || fail "\"$1\" stays covered at $2,$3"
  fi
  if [ "${4:-}" = at_once ]; then
    xdotool mousedown 1 mouseup 1 || fail "could not click $1 at $2,$3"
  else
    xdotool click 1 || fail "could not click $1 at $2,$3"
  fi
}

# on WINDOW: the pointer is over that window (or its frame) and not over another one.
on() {
  under=$(xdotool getmouselocation --shell | sed -n 's/^WINDOW=//p')
  [ "$under" = "$1" ] || xwininfo -tree -id "$under" | grep -q "^ *$(printf '0x%x' "$1") "
}

# message_box: the program's mapped message box, the one window that is transient for another.
message_box() {
  for w in $(xdotool search --all --onlyvisible --pid "$program_pid" 2>/dev/null); do
    xprop -id "$w" WM_TRANSIENT_FOR 2>/dev/null | grep -q 'window id' && echo "$w" && return
  done
}

# expect_focus WINDOW: that window has the keyboard, within 10 s.
expect_focus() {
  i=0
  until [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; do
    i=$((i + 1))
    [ "$i" -gt 100 ] && fail "expected the keyboard in $1, found it in $(xdotool getwindowfocus)"
    sleep 0.1
  done
}

# key TITLE KEY: a key pressed in that window, brought to the front first as a user would (a key
# sent to a window directly comes as a synthetic event, which reaches the program differently).
key() {
  w=$(window_titled "$1")
  [ -n "$w" ] || fail "no window \"$1\" to type in"
  if [ "$wm" != none ]; then
    xdotool windowactivate --sync "$w" >/dev/null 2>&1 || fail "could not bring \"$1\" to the front"
  fi
  xdotool key "$2" || fail "could not press $2 in $1"
}

# press TITLE LEFT TOP WIDTH HEIGHT [at_once]: a click on the centre of a control, given in twips
# as the window's layout table gives it.
press() {
  click "$1" $((($2 + $4 / 2) / twips_per_pixel)) $((($3 + $5 / 2) / twips_per_pixel)) "${6:-}"
}

# keypad_45: 4, 5 and 輸入 on the keypad.
keypad_45() {
  press "$keypad" 120 1080 495 495
  press "$keypad" 600 1080 495 495
  press "$keypad" 120 2520 1455 495
}

home=人物成長模擬器
entry=輸入參數
keypad=數字鍵
sheet=人物資料
group=職業
male=男性職業
soldier=士兵
battle=攻防
panel=戰鬥能力

begin launch
expect "$home"
idle

begin 重新開始
press "$home" 3360 120 1215 975
expect "$home" "$entry"
idle

begin "修改 STR"
press "$entry" 1200 1560 615 255
expect "$home" "$entry" "$keypad"
idle
# A window the program shows comes back from where the user minimised it.
if [ "$wm" != none ]; then
  begin "minimise 數字鍵, 重新開始, 修改 STR"
  xdotool windowminimize --sync "$(window_titled "$keypad")" || fail "could not minimise $keypad"
  expect "$home" "$entry"
  press "$home" 3360 120 1215 975
  expect "$home" "$entry"
  press "$entry" 1200 1560 615 255
  expect "$home" "$entry" "$keypad"
  idle
fi
begin "keypad 4 輸入"
press "$keypad" 120 1080 495 495
press "$keypad" 120 2520 1455 495
expect "$home" "$entry"
wrote Form1.Label8 4
idle
# The focus is back on the "修改" that opened the keypad: Enter opens it for STR again.
begin "Enter, keypad 4 5 輸入"
key "$entry" Return
expect "$home" "$entry" "$keypad"
keypad_45
expect "$home" "$entry"
wrote Form1.Label8 45
idle

# What the program waits on never stays out of reach. The keypad, minimised while the entry window
# waits for it, comes back at a click on that window, on a 修改 that is disabled meanwhile. The
# refusal's message box, minimised from its frame where the window manager offers that (openbox
# does, on every frame; icewm follows the box and does not), comes back at a click on a window it
# holds, and the keypad it came from with it; it has the keyboard, and Enter answers it.
if [ "$wm" != none ]; then
  begin "修改 STR, minimise 數字鍵, 修改 STR"
  press "$entry" 1200 1560 615 255
  expect "$home" "$entry" "$keypad"
  xdotool windowminimize --sync "$(window_titled "$keypad")" || fail "could not minimise $keypad"
  expect "$home" "$entry"
  idle
  press "$entry" 1200 1560 615 255
  expect "$home" "$entry" "$keypad"
  idle

  begin "輸入 0, minimise the message, 下一步"
  press "$keypad" 120 2520 1455 495
  expect "$home" "$entry" "$keypad" "$home"
  box=$(message_box)
  [ -n "$box" ] || fail "the message box is not transient for a window of the program"
  if xprop -id "$box" _NET_WM_ALLOWED_ACTIONS | grep -q MINIMIZE; then
    xdotool windowminimize --sync "$box" || fail "could not minimise the message box"
    expect "$home" "$entry"
    idle
    press "$entry" 120 4080 1695 495
    expect "$home" "$entry" "$keypad" "$home"
    [ "$(message_box)" = "$box" ] || fail "another message box came"
  fi
  expect_focus "$box"
  idle
  begin "Enter on the message, keypad 4 5 輸入"
  xdotool key Return || fail "could not press Return in the message box"
  expect "$home" "$entry" "$keypad"
  keypad_45
  expect "$home" "$entry"
  wrote Form1.Label8 45
  idle
fi

# With no window manager the program alone gives the keyboard: a closed message box hands it
# back to the keypad it came from, not to the root window, and 重新開始 gives it to the entry
# window that it shows again, already on the screen, not to the home window clicked.
if [ "$wm" = none ]; then
  begin "修改 STR, 輸入 0"
  press "$entry" 1200 1560 615 255
  expect "$home" "$entry" "$keypad"
  press "$keypad" 120 2520 1455 495
  expect "$home" "$entry" "$keypad" "$home"
  box=$(message_box)
  [ -n "$box" ] || fail "the message box is not transient for a window of the program"
  expect_focus "$box"
  idle
  begin "Enter on the message"
  xdotool key Return || fail "could not press Return in the message box"
  expect "$home" "$entry" "$keypad"
  expect_focus "$(window_titled "$keypad")"
  idle
  begin "keypad 4 5 輸入, 重新開始"
  keypad_45
  expect "$home" "$entry"
  expect_focus "$(window_titled "$entry")"
  press "$home" 3360 120 1215 975
  expect "$home" "$entry"
  expect_focus "$(window_titled "$entry")"
  idle
  # A click in the entry window while it waits gives it the X server's focus; the press on 輸入
  # gives the keypad the focus back. 輸入's release comes right behind its press, so it hides the
  # keypad before Qt hears that the keypad has the focus: Qt still counts the entry window (or,
  # at once, the keypad) active. Either way the entry window has the keyboard once the keypad has
  # gone. (xdotool's own click holds the button for a while, time enough for Qt to hear of the
  # focus, and would meet that lag only now and then.)
  for pause in 0 1; do
    begin "修改 STR, keypad 4, a click in $entry, $pause s, 輸入"
    press "$entry" 1200 1560 615 255
    expect "$home" "$entry" "$keypad"
    press "$keypad" 120 1080 495 495
    click "$entry" 6 6
    sleep "$pause"
    press "$keypad" 120 2520 1455 495 at_once
    expect "$home" "$entry"
    wrote Form1.Label8 4
    expect_focus "$(window_titled "$entry")"
    idle
  done
  begin "修改 STR, keypad 4 5 輸入"
  press "$entry" 1200 1560 615 255
  expect "$home" "$entry" "$keypad"
  keypad_45
  expect "$home" "$entry"
  wrote Form1.Label8 45
  idle
fi

begin 下一步
press "$entry" 120 4080 1695 495
expect "$home" "$sheet"
wrote Form3.Label8 45
wrote Form3.Label23 518
idle

begin 職業
press "$sheet" 1200 120 855 615
expect "$home" "$sheet" "$group"
idle

begin 男性職業
press "$group" 120 120 1455 735
expect "$home" "$sheet" "$male"
idle

begin 士兵
press "$male" 2160 1680 1095 255
expect "$home" "$sheet" "$soldier" "$battle"
idle

# allowed TITLE: the actions the window manager offers on that window's frame.
allowed() { xprop -id "$(window_titled "$1")" _NET_WM_ALLOWED_ACTIONS; }
# The frames offer only what works: every window has a fixed size, so none can be maximised; the
# sheet and the growth window ignore a close, so their frames offer none where the window manager
# follows the program's hints (openbox keeps its close button whatever a window asks).
if [ "$wm" != none ]; then
  begin frames
  for title in "$home" "$sheet" "$soldier" "$battle"; do
    allowed "$title" | grep -q MAXIMIZE && fail "$title can be maximised: $(allowed "$title")"
  done
  if [ "$wm" = icewm ]; then
    for title in "$sheet" "$soldier"; do
      allowed "$title" | grep -q _NET_WM_ACTION_CLOSE && fail "$title offers a close: $(allowed "$title")"
    done
    allowed "$home" | grep -q _NET_WM_ACTION_CLOSE || fail "$home offers no close: $(allowed "$home")"
  fi
fi

for n in 1 2 3; do
  begin "LV UP $n"
  press "$soldier" 2280 1200 1575 255
  expect "$home" "$sheet" "$soldier" "$battle" "$panel"
  wrote Form3.Label16 $((n + 1))
  idle
done
wrote Form3.Label19 93
wrote Form3.Label8 63
wrote Form3.Label12 51
wrote Form3.Label23 499

# The sheet holds the character: Alt+F4 leaves it on the screen.
if [ "$wm" != none ]; then
  begin "Alt+F4 on 人物資料"
  key "$sheet" alt+F4
  sleep 0.5
  expect "$home" "$sheet" "$soldier" "$battle" "$panel"
  idle
fi

begin 轉職
press "$soldier" 2280 1560 1575 255
expect "$home" "$sheet" "$male"
idle

# The menu comes back with the focus on the class chosen: Enter takes it again.
begin "Enter on 士兵"
key "$male" Return
expect "$home" "$sheet" "$soldier" "$battle"
idle

begin "轉職 again"
press "$soldier" 2280 1560 1575 255
expect "$home" "$sheet" "$male"
idle

begin "士兵 again"
press "$male" 2160 1680 1095 255
expect "$home" "$sheet" "$soldier" "$battle"
wrote Form3.Label16 4
idle

begin 計算攻防
press "$battle" 120 120 1455 495
expect "$home" "$sheet" "$soldier" "$battle" "$panel"
wrote Form57.Label1 90
idle

begin 結束
press "$home" 2040 1080 1335 255
expect_exit
# Nothing but the texts, and Qt's notes about the machine (no XDG_RUNTIME_DIR, say).
if grep -v -e '^growth\.texts: ' -e '^growth\.qt: QStandardPaths: ' "$work/program.out" \
  >"$work/noise"; then
  fail "the program wrote to the console: $(head -n 5 "$work/noise")"
fi
