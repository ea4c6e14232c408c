#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# On a real X display with a window manager: once the deletion dialog has been left by a mouse
# click on "Отмена", its next showing still confirms with Enter. Which learners are left is
# told by the pixels of the name list.
# Usage: deletion_default_after_click.sh BUILD_DIR. Exit 77 (skipped) without an X display.
set -u
build=$1
source "$(dirname "$0")/viewer_lib.bash"
command -v xdotool >/dev/null || exit 77
start_window_manager
start_program

# Waits until a window of the program titled $1 is on screen and prints its id. (Dialogs kept
# for their next showing stay in the window tree while hidden.)
dialog() {
  local deadline=$(($(now_ms) + 10000)) id
  while [ "$(now_ms)" -lt "$deadline" ]; do
    for id in $(windows_of trivek "$1"); do
      if viewable "$id"; then
        sleep 0.8
        echo "$id"
        return 0
      fi
    done
    sleep 0.05
  done
  echo "no window \"$1\"" >&2
  return 1
}

# Waits up to 5 s until window $1 is off the screen.
hidden() {
  local deadline=$(($(now_ms) + 5000))
  while viewable "$1"; do
    [ "$(now_ms)" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

# Group mode: Alt+Н opens "&Настройка", whose focused "Индивидуальное" gives way to the group.
menu_keys alt+Cyrillic_en
dialog "Настройка" >/dev/null || exit 1
xdotool key Up Return
wait_count trivek "Настройка" 5000 0 || fail "the options did not close"
for name in Ann Bob; do
  menu_keys alt+Cyrillic_el Cyrillic_er
  dialog "Регистрация" >/dev/null || exit 1
  xdotool type "$name"
  xdotool key Tab
  xdotool type g1
  xdotool key Return
  wait_count trivek "Регистрация" 5000 0 || fail "$name was not registered"
done

# The teacher's choice, on the names of "g1"; prints the hash of the name list.
open_names() {
  dialog "Выбор имени" >/dev/null || exit 1
  xdotool key Return
  local choice
  choice=$(dialog "Выбор имени") || exit 1
  "$probe" --hash "$choice" 24 40 440 200 || fail "cannot read the name list"
}
# Tab thrice from the list reaches "Удалить"; prints the id of the deletion dialog.
ask_deletion() {
  xdotool key Tab Tab Tab Return
  dialog "Удаление"
}

menu_keys alt+Cyrillic_el Cyrillic_pe
dialog "Преподаватель" >/dev/null || exit 1
xdotool type pruk
xdotool key Return
both=$(open_names)
deletion=$(ask_deletion) || exit 1
# A mouse click on "Отмена", at the right of the button row.
read -r _ _ width height <<<"$(xwininfo -id "$deletion" |
  awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print 0, 0, w, h}')"
xdotool mousemove --window "$deletion" $((width - 60)) $((height - 24)) click 1
hidden "$deletion" || fail "the click did not close the deletion dialog"
[ "$(open_names)" = "$both" ] || fail "the click on \"Отмена\" deleted a learner"

deletion=$(ask_deletion) || exit 1
xdotool key Return
hidden "$deletion" || fail "Enter did not close the deletion dialog"
[ "$(open_names)" != "$both" ] || fail "Enter after a click on \"Отмена\" deleted nobody"
echo "Enter confirmed the deletion after a click on \"Отмена\""
exit 0
