#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A textbook the viewer may not read (its page a folder, or, for all but root, a page without
# read permission) opens no blank "Учебник" window: a message box says why, and closing it
# ends the viewer with exit code 1 and the reason on standard error.
# Usage: viewer_unreadable_document.sh BUILD_DIR. Exit 77 (skipped) without an X display.
set -u
build=$1
source "$(dirname "$0")/viewer_lib.bash"

# A copy of the viewer whose document folder (../share/trivek beside it) we lay out.
mkdir -p "$work/bin" "$work/share/trivek/textbook"
cp "$viewer" "$work/bin/trivek-viewer"

# expect_refusal REASON: the textbook is refused with REASON in the message.
expect_refusal() {
  "$work/bin/trivek-viewer" 0.lbh >/dev/null 2>"$work/err" &
  local pid=$!
  pids+=("$pid")
  wait_count MS_WINDOC "Тривек" 10000 1 || fail "no message box for an unreadable textbook ($1)"
  windows_of MS_WINDOC "Учебник" | grep -q . && fail "a blank textbook window opened ($1)"
  "$probe" --delete "$(windows_of MS_WINDOC "Тривек")"
  wait_gone "$pid" 5000 || fail "closing the message box did not end the viewer ($1)"
  wait "$pid"
  local code=$?
  [ "$code" -eq 1 ] || fail "exit code $code, not 1 ($1)"
  grep -qF "Не удается открыть документ $work/share/trivek/textbook/index.html: $1" \
    "$work/err" || fail "standard error: $(cat "$work/err")"
}

mkdir "$work/share/trivek/textbook/index.html"
expect_refusal "это папка"
rmdir "$work/share/trivek/textbook/index.html"
if [ "$(id -u)" -ne 0 ]; then
  echo "<p>page</p>" >"$work/share/trivek/textbook/index.html"
  chmod 0 "$work/share/trivek/textbook/index.html"
  expect_refusal "нет прав на чтение"
fi
echo "an unreadable textbook gives a message box and exit code 1"
exit 0
