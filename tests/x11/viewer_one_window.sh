#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# On a real X display with a window manager (openbox): one viewer window per document, centred
# and inside a 1024 x 768 screen; a second start for a document already shown brings that
# window back and ends. Escape and Ctrl+W close a viewer window. At exit the program closes
# every viewer window it started: the textbook (asked for twice) and F1's help window.
# Usage: viewer_one_window.sh BUILD_DIR. Exit 77 (skipped) without an X display or openbox.
set -u
build=$1
source "$(dirname "$0")/viewer_lib.bash"
command -v xdotool >/dev/null || exit 77
start_window_manager
trap end_viewers EXIT

# Every window of class MS_WINDOC, whatever its title.
viewer_windows() {
  xwininfo -root -tree 2>/dev/null | grep -F ' "MS_WINDOC")' | awk '{print $1}'
}

# The window $1 ($2 names it) lies inside the screen, its centre within 3 pixels of the
# screen's.
expect_centred_on_screen() {
  local x y w h
  read -r x y w h <<<"$(frame_of "$1")"
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le 1024 ] && [ $((y + h)) -le 768 ] ||
    fail "$2 is not inside the screen: $x,$y ${w}x$h"
  local cx=$((x + w / 2)) cy=$((y + h / 2))
  [ $((cx - 512)) -le 3 ] && [ $((512 - cx)) -le 3 ] && [ $((cy - 384)) -le 3 ] &&
    [ $((384 - cy)) -le 3 ] || fail "$2 is not centred: its centre is $cx,$cy"
}

"$viewer" 0.lbh >/dev/null 2>&1 &
pids+=($!)
wait_count MS_WINDOC "Учебник" 10000 1 || fail "no textbook window"
sleep 1
textbook=$(windows_of MS_WINDOC "Учебник")
expect_centred_on_screen "$textbook" "the textbook window"
"$viewer" 1.lbh >/dev/null 2>&1 &
pids+=($!)
wait_count MS_WINDOC "Справочник" 10000 1 || fail "no manual window"
sleep 1
manual=$(windows_of MS_WINDOC "Справочник")
expect_centred_on_screen "$manual" "the manual window"

"$viewer" 0.lbh >/dev/null 2>&1 &
second=$!
pids+=($second)
wait_gone "$second" 10000 || fail "a second start for the textbook did not end"
wait_count MS_WINDOC "Учебник" 1000 1 || fail "a second start opened a second textbook window"

xdotool windowactivate --sync "$textbook" 2>/dev/null
sleep 0.3
xdotool key Escape
wait_count MS_WINDOC "Учебник" 5000 0 || fail "Escape did not close the textbook window"
xdotool windowactivate --sync "$manual" 2>/dev/null
sleep 0.3
xdotool key ctrl+w
wait_count MS_WINDOC "Справочник" 5000 0 || fail "Ctrl+W did not close the manual window"

# The program: "Учебник" twice, F1 in the options; then its main window is closed.
start_program
menu_keys alt+Cyrillic_u
wait_count MS_WINDOC "Учебник" 10000 1 || fail "Учебник started no textbook window"
sleep 1
menu_keys alt+Cyrillic_u
sleep 2
wait_count MS_WINDOC "Учебник" 1000 1 || fail "a second Учебник opened a second window"
menu_keys alt+Cyrillic_en
wait_count trivek "Настройка" 20000 1 || fail "the options did not open"
sleep 0.5
xdotool key F1
deadline=$(($(now_ms) + 10000))
until [ "$(viewer_windows | grep -c .)" -eq 2 ]; do
  [ "$(now_ms)" -lt "$deadline" ] || fail "F1 opened no help window"
  sleep 0.1
done
sleep 0.5
xdotool key Escape  # the help window closes on Escape too; the options are on top again
sleep 0.5
xdotool windowactivate --sync "$(windows_of trivek "Настройка")" 2>/dev/null
sleep 0.3
xdotool key F1
sleep 2
xdotool windowactivate --sync "$(windows_of trivek "Настройка")" 2>/dev/null
sleep 0.3
xdotool key Escape
wait_count trivek "Настройка" 5000 0 || fail "the options did not close"
"$probe" --delete "$main"
wait_gone "$program" 10000 || fail "the program did not end when its main window was closed"
deadline=$(($(now_ms) + 5000))
until [ "$(viewer_windows | grep -c .)" -eq 0 ]; do
  [ "$(now_ms)" -lt "$deadline" ] ||
    fail "viewer windows stayed after the program ended: $(viewer_windows | tr '\n' ' ')"
  sleep 0.1
done
echo "one centred window per document; Escape and Ctrl+W close it; none left at exit"
exit 0
