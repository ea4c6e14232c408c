#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# On a real X display: the splash (543 x 370) shows first and alone for more than three seconds,
# then the main window "Тривек  2.2" shows with a 640 x 442 client area under its menu.
# Usage: splash_then_main_window.sh BUILD_DIR. Exit 77 (skipped) without an X display.
set -u
build=$1
[ -n "${DISPLAY:-}" ] && command -v xwininfo >/dev/null && xwininfo -root >/dev/null 2>&1 || exit 77

work=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
cp "$build/DEMO3.DAT" "$work/" || exit 1
cd "$work" || exit 1
# The test command runs everything else offscreen; this test is about the X display.
QT_QPA_PLATFORM=xcb "$build/bin/trivek" >/dev/null 2>&1 &
pid=$!

now_ms() { date +%s%3N; }

# The viewable top-level windows of the program: "id WIDTHxHEIGHT title" per line.
program_windows() {
  xwininfo -root -children 2>/dev/null | grep '("trivek" "trivek")' | while read -r id rest; do
    if xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'; then
      size=$(echo "$rest" | grep -o '[0-9]*x[0-9]*+' | head -n 1 | tr -d +)
      title=$(echo "$rest" | sed 's/^"\(.*\)": (.*/\1/')
      echo "$id $size $title"
    fi
  done
}

# Waits up to $2 ms for a viewable window matching the pattern $1.
wait_for() {
  local deadline=$(($(now_ms) + $2))
  while [ "$(now_ms)" -lt "$deadline" ]; do
    windows=$(program_windows)
    if echo "$windows" | grep -q "$1"; then return 0; fi
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}

if ! wait_for ' 543x370 ' 10000; then
  echo "the splash did not show"; exit 1
fi
splash_seen=$(now_ms)
if echo "$windows" | grep -q 'Тривек  2.2'; then
  echo "the main window showed together with the splash"; exit 1
fi
if ! wait_for ' 640x[0-9]* Тривек  2.2$' 15000; then
  echo "the main window did not show after the splash"; exit 1
fi
main_seen=$(now_ms)
if echo "$windows" | grep -q ' 543x370 '; then
  echo "the splash stayed on screen with the main window"; exit 1
fi
# Splash and main window are looked for every 50 ms or so, hence the margin below 3000 ms.
if [ $((main_seen - splash_seen)) -lt 2800 ]; then
  echo "the splash showed for only $((main_seen - splash_seen)) ms"; exit 1
fi
height=$(echo "$windows" | grep 'Тривек  2.2' | awk '{print $2}' | cut -dx -f2)
if [ "$height" -le 442 ]; then
  echo "the main window is $height pixels high: no room for the menu above 442"; exit 1
fi
echo "splash for $((main_seen - splash_seen)) ms, then the main window"
exit 0
