#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# On a real X display with a window manager (openbox): every dialog stands over the middle of
# the main window, and at the same place each time it is shown; a message box too. Dialogs are
# transient for the main window; a dialog the window manager minimises comes back at once with
# the main window, and restoring a minimised main window brings its dialog back.
# Usage: dialog_windows.sh BUILD_DIR. Exit 77 (skipped) without an X display or openbox.
set -u
build=$1
source "$(dirname "$0")/viewer_lib.bash"
command -v xdotool >/dev/null || exit 77
start_window_manager
start_program
sleep 0.5

# Keys to the main window: the window manager gives it the focus first.
keys_to_main() {
  xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus "$main"
  sleep 0.3
  for key in "$@"; do
    xdotool key "$key"
    sleep 0.3
  done
}

# Waits for the one window of the program titled $1 and prints its id.
dialog() {
  wait_count trivek "$1" 20000 1 || { echo "no window \"$1\"" >&2; return 1; }
  sleep 1.5
  windows_of trivek "$1"
}

# The window $1 (titled $2) is centred over the main window, within 2 pixels.
expect_centred() {
  local mx my dx dy
  read -r mx my <<<"$(centre_of "$main")"
  read -r dx dy <<<"$(centre_of "$1")"
  [ $((dx - mx)) -le 2 ] && [ $((mx - dx)) -le 2 ] && [ $((dy - my)) -le 2 ] &&
    [ $((my - dy)) -le 2 ] || fail "$2: centre $dx,$dy, the main window's $mx,$my"
}

# Alt+П opens "&Помощь", О is "&О программе".
keys_to_main alt+Cyrillic_pe Cyrillic_o
about=$(dialog "О программе") || exit 1
expect_centred "$about" "О программе"
first=$(frame_of "$about")
xprop -id "$about" WM_TRANSIENT_FOR | grep -q "$(printf '0x%x' "$main")" ||
  fail "the About box is not transient for the main window: $(xprop -id "$about" WM_TRANSIENT_FOR)"
xdotool key Return
wait_count trivek "О программе" 5000 0 || fail "the About box did not close"
keys_to_main alt+Cyrillic_pe Cyrillic_o
about=$(dialog "О программе") || exit 1
[ "$(frame_of "$about")" = "$first" ] ||
  fail "the About box moved between showings: $first, then $(frame_of "$about")"

# Minimised by the window manager, the dialog comes back, and the main window with it.
xdotool windowminimize "$about"
sleep 1.5
viewable "$about" || fail "the minimised About box did not come back"
viewable "$main" || fail "the main window did not come back with the About box"
expect_centred "$about" "О программе, back"
# The main window minimised (its dialog with it) and restored: the dialog is back too.
xdotool windowminimize "$main"
sleep 1
wmctrl -i -a "$main" 2>/dev/null || xdotool windowmap "$main"
sleep 1.5
viewable "$main" || fail "the main window did not come back"
viewable "$about" || fail "the About box stayed away when the main window came back"
xdotool windowfocus "$about" 2>/dev/null
xdotool key Return
wait_count trivek "О программе" 5000 0 || fail "the About box did not close after coming back"

# The options dialog; then a message box over it, on a wrong teacher password.
keys_to_main alt+Cyrillic_en
options=$(dialog "Настройка") || exit 1
expect_centred "$options" "Настройка"
# The group mode: Up from "Индивидуальное" to "Обучение в группе", then Enter for OK.
xdotool key Up Return
wait_count trivek "Настройка" 5000 0 || fail "the options did not close"
keys_to_main alt+Cyrillic_el Cyrillic_pe
teacher=$(dialog "Преподаватель") || exit 1
expect_centred "$teacher" "Преподаватель"
xdotool type --delay 50 "x"
xdotool key Return
message=$(dialog "Error") || exit 1
expect_centred "$message" "the message box"
xdotool key Return
teacher=$(dialog "Преподаватель") || exit 1
expect_centred "$teacher" "Преподаватель, again"
xdotool key Escape
wait_count trivek "Преподаватель" 5000 0 || fail "the teacher prompt did not close"
echo "dialogs centred over the main window, in place at each showing, transient, never lost"
exit 0
