#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# On a real X display: the main window of the program and the viewer's window carry the Trivek
# icon (_NET_WM_ICON) in every rendered size from 16 to 128 pixels (Qt hands the window manager
# none larger; the 256-pixel one is for the desktop's launchers).
# Usage: window_icon.sh BUILD_DIR. Exit 77 (skipped) without an X display.
set -u
build=$1
source "$(dirname "$0")/viewer_lib.bash"
command -v xprop >/dev/null || exit 77
trap end_viewers EXIT

# Fails unless window $1 (named $2 in the message) has an icon of each size.
expect_icon_sizes() {
  local icons
  icons=$(xprop -id "$1" _NET_WM_ICON 2>/dev/null | grep -o 'Icon ([0-9]* x [0-9]*)')
  for size in 16 32 48 64 128; do
    echo "$icons" | grep -qx "Icon ($size x $size)" ||
      fail "$2 has no ${size}x$size icon (has: $(echo $icons))"
  done
}

start_program
expect_icon_sizes "$main" "the main window"

"$viewer" 0.lbh >/dev/null 2>&1 &
pids+=($!)
wait_count MS_WINDOC "Учебник" 10000 1 || fail "the textbook window did not show"
expect_icon_sizes "$(windows_of MS_WINDOC "Учебник")" "the textbook window"
echo "the main window and the viewer's window carry the icon in every size"
exit 0
