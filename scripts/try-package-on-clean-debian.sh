#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the package into a fresh Debian 12 root with apt-get, as on a classroom machine, and
# tries it there: --version, the course bank, and on an X display of its own (Xvfb) the program
# started as its desktop entry says, with the textbook from its menu and the help file from F1.
# Needs root, debootstrap and a Debian mirror; not part of CI (scripts/test.sh checks the
# unpacked package instead). ROOT is kept for the next run when given, else removed.
# Usage: scripts/try-package-on-clean-debian.sh PACKAGE.deb [ROOT]
set -euo pipefail
package=$(realpath "$1")
root=${2:-}
keep_root=1
if [ -z "$root" ]; then
  root=$(mktemp -d)
  keep_root=0
fi
root=$(realpath "$root")
xvfb_pid=
program_pid=

fail() {
  echo "FAILED: $*"
  exit 1
}

# Window ids titled $1 on the display.
windows_titled() {
  xwininfo -root -tree 2>/dev/null | grep -F "\"$1\": (" | awk '{print $1}'
}

# Waits up to $2 seconds for a window titled $1.
wait_window() {
  for _ in $(seq $(($2 * 10))); do
    [ -n "$(windows_titled "$1")" ] && return 0
    sleep 0.1
  done
  return 1
}

cleanup() {
  set +e
  # The viewers the program started are not our children: they are ended by their windows' pid.
  for title in "Учебник" "Справка"; do
    for id in $(windows_titled "$title"); do
      pid=$(xprop -id "$id" _NET_WM_PID 2>/dev/null | awk '{print $3}')
      [ -n "$pid" ] && kill "$pid"
    done
  done
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  sleep 0.5
  mountpoint -q "$root/tmp/.X11-unix" && umount "$root/tmp/.X11-unix"
  mountpoint -q "$root/proc" && umount "$root/proc"
  [ $keep_root -eq 0 ] && rm -rf --one-file-system "$root"
}
trap cleanup EXIT

if [ ! -x "$root/bin/sh" ]; then
  echo "== debootstrap bookworm into $root"
  debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian >/dev/null
fi
cp /etc/resolv.conf "$root/etc/"
cp "$package" "$root/tmp/"
mount -t proc proc "$root/proc"

echo "== apt-get install ./$(basename "$package")"
chroot "$root" /bin/sh -c "apt-get update -qq && DEBIAN_FRONTEND=noninteractive \
  apt-get install -y -qq /tmp/$(basename "$package")" >/dev/null
chroot "$root" trivek --version
chroot "$root" trivek-bank check /usr/share/trivek/DEMO3.DAT >/dev/null ||
  fail "the installed course bank does not pass the check"

echo "== the program from its desktop entry, on an X display"
exec 3>"$root/tmp/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do grep -q '[0-9]' "$root/tmp/display" && break; sleep 0.1; done
export DISPLAY=:$(tr -dc 0-9 <"$root/tmp/display")
mkdir -p "$root/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
entry=$root/usr/share/applications/io.github.trivek.Trivek.desktop
exec_line=$(sed -n 's/^Exec=//p' "$entry")
path_line=$(sed -n 's/^Path=//p' "$entry")
chroot "$root" /usr/bin/env DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb \
  /bin/sh -c "cd '$path_line' && exec $exec_line" >/dev/null 2>&1 &
program_pid=$!
wait_window "Тривек  2.2" 20 || fail "the program showed no main window"
main=$(windows_titled "Тривек  2.2" | head -n 1)
sleep 0.5
# Alt+У is "&Учебник"; Alt+Н is "&Настройка", where F1 opens the help file.
xdotool windowfocus "$main" key alt+Cyrillic_u
wait_window "Учебник" 10 || fail "Учебник opened no textbook"
xdotool windowfocus "$main" key alt+Cyrillic_en
wait_window "Настройка" 10 || fail "the options dialog did not show"
xdotool key F1
wait_window "Справка" 10 || fail "F1 opened no help window"
echo "installed with apt-get into a fresh Debian 12: the program, its course, textbook and help"
