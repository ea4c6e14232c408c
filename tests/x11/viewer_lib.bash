# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the viewer's X11 tests (sourced, not a test itself). Needs $build.
# Each test runs on an X display of its own when Xvfb is there, so that closing viewer windows
# in one test never reaches the windows of another; else on $DISPLAY. Exits 77 (skipped) with
# neither.
build=$(cd "$build" && pwd)
probe=$build/tests/x11/x11_probe
closer=$build/tests/x11/close_viewer_windows
viewer=$build/bin/trivek-viewer
work=$(mktemp -d)
pids=()
xvfb_pid=

cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null; done
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display number and writes it to fd 3 once it takes connections.
start_private_display() {
  command -v Xvfb >/dev/null || return 1
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 200); do
    if grep -q '[0-9]' "$work/display" 2>/dev/null; then
      export DISPLAY=:$(tr -dc 0-9 <"$work/display")
      return 0
    fi
    kill -0 "$xvfb_pid" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}

start_private_display ||
  { [ -n "${DISPLAY:-}" ] && command -v xwininfo >/dev/null && xwininfo -root >/dev/null 2>&1; } ||
  exit 77
command -v xwininfo >/dev/null || exit 77

# The test command runs everything else offscreen; these tests are about the X display.
export QT_QPA_PLATFORM=xcb

now_ms() { date +%s%3N; }

fail() {
  echo "$*"
  exit 1
}

# Ids of the windows of WM_CLASS class $1 titled $2, one a line (under a window manager, inside
# their frames).
windows_of() {
  xwininfo -root -tree 2>/dev/null | grep -F "\"$2\": (" | grep -F " \"$1\")" |
    awk '{print $1}'
}

# Waits up to $3 ms until there are exactly $4 windows of class $1 titled $2.
wait_count() {
  local deadline=$(($(now_ms) + $3))
  while [ "$(now_ms)" -lt "$deadline" ]; do
    [ "$(windows_of "$1" "$2" | grep -c .)" -eq "$4" ] && return 0
    sleep 0.05
  done
  return 1
}

# Starts a stand-in window of class $1 titled $2 whose output goes to $work/$3, and waits
# until it shows.
start_probe() {
  "$probe" "$1" "$2" >"$work/$3" 2>&1 &
  pids+=($!)
  local deadline=$(($(now_ms) + 5000))
  until grep -q ready "$work/$3"; do
    [ "$(now_ms)" -lt "$deadline" ] || fail "the stand-in window $3 did not show"
    sleep 0.05
  done
}

# Whether the stand-in window of $work/$1 was asked to close; waits up to 2 s for it.
probe_deleted() {
  local deadline=$(($(now_ms) + 2000))
  while [ "$(now_ms)" -lt "$deadline" ]; do
    grep -q deleted "$work/$1" && return 0
    sleep 0.05
  done
  return 1
}

# Waits up to $2 ms for process $1 to end.
wait_gone() {
  local deadline=$(($(now_ms) + $2))
  while kill -0 "$1" 2>/dev/null; do
    [ "$(now_ms)" -lt "$deadline" ] || return 1
    sleep 0.05
  done
  return 0
}

# The viewers the program starts are not our children: they are ended by the pid of their
# windows.
end_started_viewers() {
  for title in "Учебник" "Справочник" "Справка"; do
    for id in $(windows_of MS_WINDOC "$title"); do
      pid=$(xprop -id "$id" _NET_WM_PID 2>/dev/null | awk '{print $3}')
      [ -n "$pid" ] && kill "$pid" 2>/dev/null
    done
  done
}

# For `trap end_viewers EXIT` in the tests that start the program.
end_viewers() {
  end_started_viewers
  cleanup
}

# Starts the program on the course bank in $work; sets $program (its pid) and $main (its main
# window) once the main window shows.
start_program() {
  cp "$build/DEMO3.DAT" "$work/" || exit 1
  (cd "$work" && exec "$build/bin/trivek" >/dev/null 2>&1) &
  program=$!
  pids+=($program)
  wait_count trivek "Тривек  2.2" 20000 1 || fail "the main window did not show"
  main=$(windows_of trivek "Тривек  2.2")
  sleep 0.5
}

# Keys typed into the program's main window, as from the keyboard (xdotool key names; the
# menu is reached by its accelerators, e.g. alt+Cyrillic_u for "&Учебник").
menu_keys() {
  # Under a window manager the focus is the manager's to give: it is asked to activate.
  if [ -n "${window_manager:-}" ]; then
    xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus "$main"
  else
    xdotool windowfocus "$main"
  fi
  sleep 0.3
  for key in "$@"; do
    xdotool key "$key"
    sleep 0.3
  done
}

# Starts openbox on the display, for the tests of how windows behave under a window manager;
# exits 77 (skipped) without it.
start_window_manager() {
  command -v openbox >/dev/null || exit 77
  openbox >/dev/null 2>&1 &
  pids+=($!)
  window_manager=openbox
  local deadline=$(($(now_ms) + 10000))
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
    [ "$(now_ms)" -lt "$deadline" ] || fail "openbox did not start"
    sleep 0.05
  done
}

# The frame of window $1 as "LEFT TOP WIDTH HEIGHT" on the screen (the window manager's
# decoration included).
frame_of() {
  local info x y w h extents l r t b
  info=$(xwininfo -id "$1")
  x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
  y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
  w=$(awk '/Width:/ {print $2}' <<<"$info")
  h=$(awk '/Height:/ {print $2}' <<<"$info")
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ,)
  read -r l r t b <<<"${extents:-0 0 0 0}"
  echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}

# The centre of window $1's frame, "X Y".
centre_of() {
  local x y w h
  read -r x y w h <<<"$(frame_of "$1")"
  echo "$((x + w / 2)) $((y + h / 2))"
}

# Whether window $1 is mapped and shown (not minimised).
viewable() {
  xwininfo -id "$1" 2>/dev/null | grep -q "IsViewable"
}
