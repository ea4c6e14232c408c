#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# On a real X display, the whole way: the menu items "Учебник" and "Помощь" → "Руководство"
# of the running program start trivek-viewer (found beside the program) on the textbook and
# the manual; a second "Учебник" brings the textbook window back instead of opening another.
# Closing the main window then closes the textbook and the manual windows, and leaves alone a
# window titled "Учебник" of another class.
# Usage: viewer_from_menu_closed_at_exit.sh BUILD_DIR. Exit 77 (skipped) without an X display.
set -u
build=$1
source "$(dirname "$0")/viewer_lib.bash"
command -v xdotool >/dev/null || exit 77

trap end_viewers EXIT
start_program
# Alt+У is "&Учебник"; Alt+П opens "&Помощь", where Р is "&Руководство".
menu_keys alt+Cyrillic_u
wait_count MS_WINDOC "Учебник" 10000 1 || fail "Учебник started no textbook window"
menu_keys alt+Cyrillic_pe Cyrillic_er
wait_count MS_WINDOC "Справочник" 10000 1 || fail "Руководство started no manual window"
menu_keys alt+Cyrillic_u
sleep 1.5
wait_count MS_WINDOC "Учебник" 10000 1 || fail "a second Учебник opened a second window"
start_probe OTHER "Учебник" foreign

"$probe" --delete "$main"
wait_gone "$program" 10000 || fail "the program did not end when its main window was closed"
wait_count MS_WINDOC "Справочник" 5000 0 || fail "the manual window stayed open"
wait_count MS_WINDOC "Учебник" 5000 0 || fail "the textbook window stayed open"
sleep 0.3
grep -q deleted "$work/foreign" && fail "the window of another class was closed"
echo "both documents started from the menu, one window each; at exit both closed"
exit 0
