#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# On a real X display, the whole way: F1 in the options dialog of the running program starts
# trivek-viewer on the help file, whose window "Справка" (class MS_WINDOC) shows; F1 in the
# main window starts nothing.
# Usage: viewer_help_on_f1.sh BUILD_DIR. Exit 77 (skipped) without an X display.
set -u
build=$1
source "$(dirname "$0")/viewer_lib.bash"
command -v xdotool >/dev/null || exit 77
trap end_viewers EXIT
start_program

menu_keys F1
sleep 1
[ "$(windows_of MS_WINDOC "Справка" | grep -c .)" -eq 0 ] || fail "F1 in the main window opened help"

# Alt+Н is "&Настройка".
menu_keys alt+Cyrillic_en
wait_count trivek "Настройка" 10000 1 || fail "the options dialog did not show"
xdotool key F1
wait_count MS_WINDOC "Справка" 10000 1 || fail "F1 in the options dialog opened no help window"
xdotool key Escape
wait_count trivek "Настройка" 5000 0 || fail "the options dialog did not close"
"$probe" --delete "$main"
wait_gone "$program" 10000 || fail "the program did not end when its main window was closed"
echo "F1 in the options dialog opened the help window"
exit 0
