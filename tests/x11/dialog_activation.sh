#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# On a real X display: leaving an open dialog for another program and coming back is not a new
# activation of the dialog. The chooser selects its first line when it is shown, but keeps the
# line chosen before when the user comes back from another program, so Enter starts that topic.
# Which topic a quiz shows is told by the pixels of its heading and first question.
# Usage: dialog_activation.sh BUILD_DIR. Exit 77 (skipped) without an X display.
set -u
build=$1
source "$(dirname "$0")/viewer_lib.bash"
command -v xdotool >/dev/null || exit 77
start_program

wait_chooser() {
  wait_count trivek "Выбор темы" 10000 1 || fail "the chooser did not show"
  sleep 0.5
}

# Enter in the chooser; prints the hash of the quiz's heading and first question, then cancels
# the quiz and waits for the chooser again.
quiz_heading_hash() {
  xdotool key Return
  wait_count trivek "Контроль" 10000 1 || fail "no quiz started"
  sleep 0.8
  "$probe" --hash "$(windows_of trivek "Контроль")" 0 0 700 280 || fail "cannot read the quiz"
  xdotool key Escape
  wait_count trivek "Контроль" 10000 0 || fail "the quiz did not end on Escape"
  wait_chooser
}

# Alt+К opens "&Контроль", В is "&Вопросы...".
menu_keys alt+Cyrillic_ka Cyrillic_ve
wait_chooser
first=$(quiz_heading_hash)
xdotool key Down Down
third=$(quiz_heading_hash)
[ "$first" != "$third" ] || fail "the quizzes of the first and the third topic look the same"

xdotool key Down Down
sleep 0.3
start_probe OTHER "Другая программа" other
xdotool windowfocus "$(windows_of OTHER "Другая программа")"
sleep 0.5
xdotool windowfocus "$(windows_of trivek "Выбор темы")"
sleep 0.5
[ "$(quiz_heading_hash)" = "$third" ] ||
  fail "back from another program, the chooser started another topic than the third"
echo "back from another program, the chooser kept its line"
exit 0
