#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# On a real X display: CloseViewerWindows asks the first window of class MS_WINDOC titled
# "Учебник" and the first titled "Справочник" to close, and leaves alone a window titled
# "Учебник" of another class and a viewer window of another title; with no viewer window left
# it does nothing, and on the offscreen platform it never touches the display.
# Usage: viewer_close_windows.sh BUILD_DIR. Exit 77 (skipped) without an X display.
set -u
build=$1
source "$(dirname "$0")/viewer_lib.bash"

start_probe MS_WINDOC "Учебник" textbook1
start_probe MS_WINDOC "Учебник" textbook2
start_probe MS_WINDOC "Справочник" manual
start_probe OTHER "Учебник" foreign
start_probe MS_WINDOC "Справка" help

QT_QPA_PLATFORM=offscreen "$closer" >/dev/null 2>&1 || fail "the closer failed offscreen"
sleep 0.3
grep -q deleted "$work"/* && fail "offscreen, a window was asked to close"

"$closer" >/dev/null 2>&1 || fail "the closer failed"
probe_deleted manual || fail "the manual window was not asked to close"
deleted=$(grep -l deleted "$work"/textbook* | wc -l)
[ "$deleted" -eq 1 ] || fail "$deleted textbook windows were asked to close, not 1"
grep -q deleted "$work/foreign" && fail "the window of another class was asked to close"
grep -q deleted "$work/help" && fail "the viewer window of another title was asked to close"

"$closer" >/dev/null 2>&1 || fail "the second closer failed"
probe_deleted textbook1 && probe_deleted textbook2 || fail "the second textbook window stayed"

"$closer" >/dev/null 2>&1 || fail "the closer failed with no viewer window left"
sleep 0.3
grep -q deleted "$work/foreign" "$work/help" && fail "a window that is no viewer's was closed"
echo "one window per title closed, the others left alone"
exit 0
