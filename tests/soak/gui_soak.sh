#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# GUI soak: the program on an X display of its own, driven by seeded random keys and clicks and
# by walks through the menus that reach every dialog. Fails on a crash, a sanitizer report, an
# exit code other than 0, or a hang (the program stops taking keys).
#   gui_soak.sh BUILD_DIR [SECONDS]     TRIVEK_SOAK_SEED=N replays a run
# Exits 77 (skipped) without Xvfb or xdotool.
set -uo pipefail
build=$(cd "$1" && pwd)
seconds=${2:-${TRIVEK_SOAK_SECONDS:-120}}
here=$(cd "$(dirname "$0")" && pwd)
command -v Xvfb >/dev/null && command -v xdotool >/dev/null && command -v xprop >/dev/null ||
  exit 77

seed=${TRIVEK_SOAK_SEED:-$(( $(date +%s) % 1000000 ))}
echo "seed $seed (TRIVEK_SOAK_SEED=$seed replays this run)"
RANDOM=$seed

work=$(mktemp -d)
xvfb_pid= wm_pid= program=
# The viewers the program starts are not our children: they are ended by the pid of their
# windows, all on this run's own display.
end_viewers() {
  for id in $(xdotool search --class MS_WINDOC 2>/dev/null); do
    pid=$(xdotool getwindowpid "$id" 2>/dev/null)
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
  done
}
cleanup() {
  [ -n "$program" ] && kill "$program" 2>/dev/null
  [ -n "$xvfb_pid" ] && end_viewers
  for p in $wm_pid $xvfb_pid; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 200); do grep -q '[0-9]' "$work/display" 2>/dev/null && break; sleep 0.05; done
grep -q '[0-9]' "$work/display" || exit 77
export DISPLAY=:$(tr -dc 0-9 <"$work/display")
export QT_QPA_PLATFORM=xcb
if command -v openbox >/dev/null; then
  openbox >/dev/null 2>&1 &
  wm_pid=$!
fi

# The sanitizers report into files of their own, one per process (the viewers included).
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:log_path=$work/sanitizer"
export UBSAN_OPTIONS="print_stacktrace=1:log_path=$work/sanitizer"
export LSAN_OPTIONS="suppressions=$here/lsan.supp:print_suppressions=0"

now() { date +%s; }
fail() {
  echo "FAILED (seed $seed): $*"
  if [ -n "$program" ]; then
    echo "windows of the program:"
    for window in $(xdotool search --all --pid "$program" --onlyvisible --name . 2>/dev/null); do
      echo "  $window \"$(xdotool getwindowname "$window")\" $(xprop -id "$window" _NET_WM_USER_TIME 2>/dev/null)"
    done
    echo "focus: $(xdotool getwindowfocus 2>/dev/null)"
    [ -n "${TRIVEK_SOAK_SHOT:-}" ] && command -v import >/dev/null && import -window root "$TRIVEK_SOAK_SHOT"
  fi
  for f in "$work"/sanitizer.* "$work/stderr"; do
    [ -s "$f" ] && { echo "== $f"; head -n 60 "$f"; }
  done
  exit 1
}

# A sanitizer report from any process of the run is a failure.
check_reports() {
  for f in "$work"/sanitizer.*; do
    [ -s "$f" ] && fail "a sanitizer report"
  done
  grep -q "runtime error:" "$work/stderr" 2>/dev/null && fail "undefined behaviour"
  return 0
}

starts=0
start_program() {
  cp "$build/DEMO3.DAT" "$work/" || exit 1
  (cd "$work" && exec "$build/bin/trivek" >>"$work/stderr" 2>&1) &
  program=$!
  starts=$((starts + 1))
  for _ in $(seq 400); do
    [ -n "$(xdotool search --all --pid "$program" --onlyvisible --name . 2>/dev/null | head -n 1)" ] &&
      return 0
    kill -0 "$program" 2>/dev/null || return 0
    sleep 0.05
  done
  fail "no window of the program within 20 s"
}

# The program ended: it must have ended well. Then a fresh start. A SIGTERM comes from outside
# the program: from openbox's "not responding, force exit?" prompt, which a close request (a
# random Alt+F4) raises when the window does not answer its ping within 3 s, as during the
# splash's wait, and which the random keys then answer; or from another user of the machine.
# It is noted, not taken for a crash; a real hang fails the check below.
ended() {
  wait "$program"
  local code=$?
  program=
  check_reports
  if [ "$code" -eq 143 ]; then
    echo "note: the program was ended from outside (SIGTERM: the window manager's kill prompt?); started again"
  elif [ "$code" -ne 0 ]; then
    fail "the program ended with exit code $code"
  fi
  start_program
}

# The newest time of a key or click the program has taken (Qt writes it to _NET_WM_USER_TIME
# of the window that took it).
user_time() {
  local newest=0 time
  for window in $(xdotool search --all --pid "$program" --onlyvisible --name . 2>/dev/null); do
    time=$(xprop -id "$window" _NET_WM_USER_TIME 2>/dev/null | awk '/CARDINAL/ {print $NF}')
    [ -n "$time" ] && [ "$time" -gt "$newest" ] && newest=$time
  done
  echo "$newest"
}

# Whether the program still answers: a Shift pressed on its newest window must be taken within
# 20 s (offered again every 2 s, as a key pressed while the focus moves can be lost, after an
# Escape that closes an open menu, whose grab takes the keys). A program that hangs takes none.
answers() {
  local window before try
  before=$(user_time)
  for try in $(seq 10); do
    window=$(windows | tail -n 1)
    [ -z "$window" ] && return 0  # between two windows
    xdotool windowactivate "$window" 2>/dev/null
    [ "$try" -gt 1 ] && xdotool key Escape 2>/dev/null
    xdotool key shift 2>/dev/null
    for _ in $(seq 20); do
      [ "$(user_time)" -gt "$before" ] && return 0
      kill -0 "$program" 2>/dev/null || return 0
      sleep 0.1
    done
  done
  return 1
}

key() { xdotool key --clearmodifiers "$@" 2>/dev/null; sleep 0.05; }

windows() { xdotool search --all --pid "$program" --onlyvisible --name . 2>/dev/null; }
main_window() { xdotool search --all --pid "$program" --onlyvisible --name "^Тривек  2.2$" 2>/dev/null | head -n 1; }

# Closes the program's dialogs, newest first, until its main window is on top and has the
# keyboard; true when it is.
to_main_window() {
  local main newest
  for _ in $(seq 10); do
    kill -0 "$program" 2>/dev/null || return 1
    main=$(main_window)
    newest=$(windows | tail -n 1)
    if [ -n "$main" ] && [ "$newest" = "$main" ]; then
      xdotool windowactivate "$main" 2>/dev/null
      sleep 0.1
      return 0
    fi
    [ -n "$newest" ] && xdotool windowactivate "$newest" 2>/dev/null
    key Escape
    sleep 0.2
  done
  return 1
}
text() { xdotool type --delay 20 "$1" 2>/dev/null; sleep 0.05; }

# Presses keys that open a window and waits (up to 5 s) until it shows, so that what follows
# goes to it.
opens() {
  local before
  before=$(windows | grep -c .)
  key "$@"
  for _ in $(seq 50); do
    if [ "$(windows | grep -c .)" -gt "$before" ]; then
      xdotool getwindowname "$(windows | tail -n 1)" 2>/dev/null >>"$work/titles"
      sleep 0.2
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# The group mode, which the Users menu needs: the options open on the selected mode, Up selects
# the group mode (and keeps it), Return is OK.
group_mode() {
  opens alt+Cyrillic_en && key Up && key Return
  sleep 0.3
}

# A trainer quiz answered to its end: each question picked, judged, and the next one; the topic's
# results show after the last.
whole_quiz() {
  opens alt+Cyrillic_ka Cyrillic_ve && key Down && opens Return || return 1
  for _ in $(seq 22); do
    key Down && key Return && sleep 0.4 && key Return && sleep 0.4
    xdotool getwindowname "$(windows | tail -n 1)" 2>/dev/null >>"$work/titles"
  done
}

# Walks that reach every dialog on purpose, by the menu's accelerators and the dialogs' keys.
walks=(
  "opens alt+Cyrillic_en"                                                  # options
  "group_mode && opens alt+Cyrillic_el Cyrillic_er && text Иванов && key Tab && text 10А && key Return"
  "group_mode && opens alt+Cyrillic_el Cyrillic_pe && text pruk && opens Return && key Down && opens Return"
  "group_mode && opens alt+Cyrillic_el Cyrillic_pe && text wrong && opens Return"
  "group_mode && opens alt+Cyrillic_el Cyrillic_i && text pruk && opens Return && text new && key Tab && text new && opens Return"
  "group_mode && opens alt+Cyrillic_el Cyrillic_er && text Петров && key Tab && text 11Б && key Return && opens alt+Cyrillic_el Cyrillic_pe && text pruk && opens Return && key Down && sleep 0.3 && key Tab && key Tab && key Tab && opens space"
  "opens alt+Cyrillic_ka Cyrillic_ve && key Down && opens Return"          # a quiz
  "opens alt+Cyrillic_ka Cyrillic_ve && key Down && opens Return && key Down && key Return && sleep 0.5 && key Tab && opens space"
  "whole_quiz"
  "opens alt+Cyrillic_ka Cyrillic_ve && key End && opens Return"           # the blitz quiz
  "opens alt+Cyrillic_ka Cyrillic_ve && opens Return && key space && key Return && opens Return"
  "opens alt+Cyrillic_ka Cyrillic_er && opens Return"                      # the detailed results
  "opens alt+Cyrillic_ka Cyrillic_o"                                       # clearing
  "opens alt+Cyrillic_pe Cyrillic_o"                                       # about
  "key alt+Cyrillic_pe Cyrillic_er"                                        # the manual
  "key alt+Cyrillic_u"                                                     # the textbook
  "opens alt+Cyrillic_en && key Down && key Return"                        # the individual mode
  "opens alt+Cyrillic_en && key Tab && key Down && key Return"             # final control
)
keys=(Return Return Escape Tab shift+Tab space Up Down Left Right Home End Prior Next BackSpace
      Delete F1 alt+F4 1 2 7 x Cyrillic_a Cyrillic_ya minus dollar alt ctrl+a)

random_action() {
  case $((RANDOM % 10)) in
    0 | 1 | 2 | 3 | 4 | 5) key "${keys[RANDOM % ${#keys[@]}]}" ;;
    6 | 7)
      xdotool mousemove $((RANDOM % 1024)) $((RANDOM % 768)) click 1 2>/dev/null
      sleep 0.05
      ;;
    8) text "$((RANDOM % 30))" ;;
    9)
      xdotool mousemove $((RANDOM % 1024)) $((RANDOM % 768)) click --repeat 2 1 2>/dev/null
      sleep 0.05
      ;;
  esac
}

start_program
deadline=$(($(now) + seconds))
actions=0 walked=0
while [ "$(now)" -lt "$deadline" ]; do
  walk=${walks[walked % ${#walks[@]}]}
  walked=$((walked + 1))
  to_main_window
  eval "$walk" || true
  sleep 0.3
  for window in $(windows); do
    xdotool getwindowname "$window" 2>/dev/null >>"$work/titles"
  done
  if [ -n "${TRIVEK_SOAK_TRACE:-}" ]; then
    echo "walk: $walk -> $(for w in $(windows); do xdotool getwindowname "$w"; done | paste -sd '|')"
  fi
  # A few random actions after each walk of the first round, so that it reaches every dialog
  # early; more after later walks. None when tracing the walks.
  count=$((walked <= ${#walks[@]} ? 3 : 5 + RANDOM % 20))
  [ -n "${TRIVEK_SOAK_TRACE:-}" ] && count=0
  for _ in $(seq "$count"); do
    kill -0 "$program" 2>/dev/null || ended
    random_action
    actions=$((actions + 1))
  done
  kill -0 "$program" 2>/dev/null || ended
  for window in $(xdotool search --all --pid "$program" --onlyvisible --name . 2>/dev/null); do
    xdotool getwindowname "$window" 2>/dev/null >>"$work/titles"
  done
  answers || fail "the program stopped answering (a key not taken within 20 s)"
  check_reports
done

# The end of a run is an exit by the menu, so that leaks at exit are looked at too: the dialogs
# are closed one by one, newest first, then Выход.
if kill -0 "$program" 2>/dev/null; then
  to_main_window && key alt+Cyrillic_ve
  # With results recorded the program asks first: "Да" (before "Нет", which has the focus).
  for _ in $(seq 50); do
    confirm=$(xdotool search --all --pid "$program" --onlyvisible --name "^Confirm$" 2>/dev/null)
    [ -n "$confirm" ] && break
    kill -0 "$program" 2>/dev/null || break
    sleep 0.1
  done
  if [ -n "${confirm:-}" ]; then
    xdotool windowfocus "$confirm" 2>/dev/null
    key shift+Tab
    key Return
  fi
  for _ in $(seq 100); do kill -0 "$program" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$program" 2>/dev/null && fail "the program did not end by Выход"
  wait "$program"
  code=$?
  program=
  check_reports
  [ "$code" -eq 0 ] || fail "the program ended with exit code $code"
fi
echo "windows reached: $(sort -u "$work/titles" | paste -sd '|')"
echo "held: $actions random actions, $walked walks, $starts starts in $seconds s (seed $seed)"
