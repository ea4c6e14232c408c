#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# On a real X display: trivek-viewer shows the textbook in a window of class MS_WINDOC titled
# "Учебник", the manual titled "Справочник", the help file titled "Справка"; a second start
# for a document already shown opens no second window and ends, and a window asked to close
# (WM_DELETE_WINDOW) ends its viewer.
# Usage: viewer_window.sh BUILD_DIR. Exit 77 (skipped) without an X display.
set -u
build=$1
source "$(dirname "$0")/viewer_lib.bash"

start_viewer() {
  "$viewer" "$@" >/dev/null 2>&1 &
  pids+=($!)
  last_pid=$!
}

start_viewer 0.lbh
textbook_pid=$last_pid
wait_count MS_WINDOC "Учебник" 10000 1 || fail "no window of class MS_WINDOC titled Учебник"
id=$(windows_of MS_WINDOC "Учебник")
xprop -id "$id" WM_CLASS | grep -q '"MS_WINDOC"$' || fail "WM_CLASS: $(xprop -id "$id" WM_CLASS)"
xprop -id "$id" _NET_WM_NAME | grep -qF '= "Учебник"' || fail "title: $(xprop -id "$id" _NET_WM_NAME)"

start_viewer 1.lbh
wait_count MS_WINDOC "Справочник" 10000 1 || fail "no window of class MS_WINDOC titled Справочник"

start_viewer --help-file "$(dirname "$0")/../../data/SYSHELP.LBH" --context 2
wait_count MS_WINDOC "Справка" 10000 1 || fail "the help file shows no window titled Справка"

start_viewer 0.lbh
wait_gone "$last_pid" 10000 || fail "a second start for the textbook did not end"
wait_count MS_WINDOC "Учебник" 1000 1 || fail "a second start opened a second textbook window"

"$probe" --delete "$id"
wait_gone "$textbook_pid" 5000 || fail "the textbook's viewer did not end on WM_DELETE_WINDOW"
wait_count MS_WINDOC "Учебник" 5000 0 || fail "the closed textbook window is still there"
echo "textbook, manual and help windows of class MS_WINDOC; closing ends the viewer"
exit 0
