#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# On a real X display, an installation away from the build tree: the program started as its
# desktop entry says (in Path, running Exec) finds its course and shows the main window, of the
# class the entry names (StartupWMClass); the textbook from its menu and the help file from F1
# open in the installed viewer; and once the whole prefix is moved elsewhere, the viewer still
# finds the textbook and the manual beside it.
# Usage: installed_program.sh BUILD_DIR [PACKAGE.deb]: with a package, its unpacked /usr is the
# installation (and is not moved: the entry names /usr); else `cmake --install` into a fresh
# prefix. Exit 77 (skipped) without an X display.
set -u
build=$1
package=${2:-}
source "$(dirname "$0")/viewer_lib.bash"
command -v xdotool >/dev/null || exit 77
trap end_viewers EXIT

if [ -n "$package" ]; then
  dpkg-deb -x "$package" "$work/root" || fail "cannot unpack $package"
  prefix=$work/root/usr
  entry_prefix=/usr
else
  prefix=$work/first-prefix
  entry_prefix=$prefix
  cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    fail "cmake --install failed: $(cat "$work/install.log")"
fi
entry=$prefix/share/applications/io.github.trivek.Trivek.desktop
[ -f "$entry" ] || fail "no desktop entry $entry"
exec_line=$(sed -n 's/^Exec=//p' "$entry")
path_line=$(sed -n 's/^Path=//p' "$entry")
[ "$exec_line" = "$entry_prefix/bin/trivek" ] || fail "the entry runs $exec_line"
[ "$path_line" = "$entry_prefix/share/trivek" ] || fail "the entry starts in $path_line"

# The entry's paths, inside the unpacked package when there is one.
program_path=$prefix/bin/trivek
course_path=$prefix/share/trivek
(cd "$course_path" && exec "$program_path" >/dev/null 2>&1) &
program=$!
pids+=($program)
wait_count trivek "Тривек  2.2" 20000 1 || fail "the installed program showed no main window"
main=$(windows_of trivek "Тривек  2.2")
# A dock matches the window to its entry by the window's class.
wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ -n "$wm_class" ] || fail "the entry names no StartupWMClass"
xprop -id "$main" WM_CLASS | grep -q ", \"$wm_class\"\$" ||
  fail "the entry's StartupWMClass=$wm_class is not the window's $(xprop -id "$main" WM_CLASS)"
sleep 0.5

# Alt+У is "&Учебник"; Alt+Н is "&Настройка", where F1 opens the help file.
menu_keys alt+Cyrillic_u
wait_count MS_WINDOC "Учебник" 10000 1 || fail "Учебник opened no textbook window"
menu_keys alt+Cyrillic_en
wait_count trivek "Настройка" 10000 1 || fail "the options dialog did not show"
xdotool key F1
wait_count MS_WINDOC "Справка" 10000 1 || fail "F1 opened no help window"
xdotool key Escape
"$probe" --delete "$main"
wait_gone "$program" 10000 || fail "the program did not end when its main window was closed"
end_started_viewers
wait_count MS_WINDOC "Справка" 5000 0 || fail "the help window stayed"

# Moved as a whole, the installation still finds its documents from the viewer's own folder.
if [ -z "$package" ]; then
  mv "$prefix" "$work/moved-prefix" || fail "cannot move the installation"
  prefix=$work/moved-prefix
fi
"$prefix/bin/trivek-viewer" 0.lbh >/dev/null 2>&1 &
pids+=($!)
wait_count MS_WINDOC "Учебник" 10000 1 || fail "the moved viewer did not find the textbook"
"$prefix/bin/trivek-viewer" 1.lbh >/dev/null 2>&1 &
pids+=($!)
wait_count MS_WINDOC "Справочник" 10000 1 || fail "the moved viewer did not find the manual"
echo "installed in $prefix: course, textbook, manual and help file found"
exit 0
