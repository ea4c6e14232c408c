#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# On a real X display with a window manager (openbox): the textbook opens just below the main
# window's menu, and the manual a step further down and to the right, so neither hides the menu
# nor the textbook's title bar; both stay wholly on the screen.
# Usage: viewer_cascade.sh BUILD_DIR. Exit 77 (skipped) without an X display or openbox.
set -u
build=$1
source "$(dirname "$0")/viewer_lib.bash"
command -v xdotool >/dev/null || exit 77
trap end_viewers EXIT
start_window_manager
start_program
sleep 0.5

# The frame of the one viewer window titled $1 once it has settled, "LEFT TOP WIDTH HEIGHT".
viewer_frame() {
  wait_count MS_WINDOC "$1" 10000 1 || fail "no window \"$1\""
  sleep 1.5
  frame_of "$(windows_of MS_WINDOC "$1")"
}

# Room the main window's menu bar takes at least, below the top of its client area.
menu_bar=18
read -r main_left _ _ _ <<<"$(frame_of "$main")"
main_client_top=$(xwininfo -id "$main" | awk '/Absolute upper-left Y/ {print $4}')
read -r screen_width screen_height <<<"$(xwininfo -root | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')"

on_screen() {
  local left=$1 top=$2 width=$3 height=$4
  [ "$left" -ge 0 ] && [ "$top" -ge 0 ] && [ $((left + width)) -le "$screen_width" ] &&
    [ $((top + height)) -le "$screen_height" ]
}

# Alt+У is "&Учебник"; Alt+П opens "&Помощь", where Р is "&Руководство".
menu_keys alt+Cyrillic_u
read -r book_left book_top book_width book_height <<<"$(viewer_frame "Учебник")"
[ "$book_top" -ge $((main_client_top + menu_bar)) ] ||
  fail "the textbook (top $book_top) covers the main window's menu (client top $main_client_top)"
[ "$book_left" -ge "$main_left" ] ||
  fail "the textbook (left $book_left) is not cascaded from the main window (left $main_left)"
on_screen "$book_left" "$book_top" "$book_width" "$book_height" ||
  fail "the textbook is not wholly on the screen: $book_left $book_top $book_width $book_height"

menu_keys alt+Cyrillic_pe Cyrillic_er
read -r manual_left manual_top manual_width manual_height <<<"$(viewer_frame "Справочник")"
[ "$manual_left" -gt "$book_left" ] && [ "$manual_top" -ge $((book_top + 20)) ] ||
  fail "the manual ($manual_left $manual_top) hides the textbook's title bar ($book_left $book_top)"
on_screen "$manual_left" "$manual_top" "$manual_width" "$manual_height" ||
  fail "the manual is not wholly on the screen: $manual_left $manual_top $manual_width $manual_height"
echo "textbook at $book_left,$book_top, manual at $manual_left,$manual_top: cascaded from the main window"
exit 0
