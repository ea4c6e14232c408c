#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets everything up on a fresh Debian 12 machine, builds with warnings as errors and runs every
# test: first a build under the address and undefined-behaviour sanitizers, then a normal one,
# from which it makes the Debian package and checks it: lintian, the desktop entry, the AppStream
# metainfo, its file list and the unpacked program on the X display.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"

# The X11 tests need a display; everything else runs on Qt's offscreen platform.
if [ -z "${DISPLAY:-}" ]; then
  display=:$((90 + RANDOM % 400))
  Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  trap 'kill $xvfb_pid 2>/dev/null || true' EXIT
  export DISPLAY=$display
fi

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

# Quiz files written by others, where a checkout keeps them beside itself (../shared, or
# ../../shared for a worktree one folder deeper): the import tests read them where they lie.
samples=()
for dir in "$root/../shared/samples/quiz-files" "$root/../../shared/samples/quiz-files"; do
  if [ -d "$dir" ]; then
    samples=("-DTRIVEK_SAMPLE_QUIZ_DIR=$(cd "$dir" && pwd)")
    break
  fi
done

BUILD_DIR=$root/build-sanitize "$root/scripts/build.sh" -DTRIVEK_WARNINGS_AS_ERRORS=ON -DTRIVEK_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug \
  "${samples[@]}"
echo "== tests under the sanitizers"
# A failed test runs once more: the X11 tests wait on a window manager, and a machine busy with
# other work can make one miss a deadline; a test that fails twice fails the run.
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$root/build-sanitize" -j"$jobs" --output-on-failure --repeat until-pass:2

BUILD_DIR=$root/build "$root/scripts/build.sh" -DTRIVEK_WARNINGS_AS_ERRORS=ON "${samples[@]}"
echo "== tests"
ctest --test-dir "$root/build" -j"$jobs" --output-on-failure --repeat until-pass:2

echo "== the package"
version=$(sed -n 's/.*ProgramVersion = "\(.*\)";/\1/p' "$root/build/generated/trivek_version.h")
(cd "$root/build" && cpack -G DEB)
deb=$root/build/trivek_${version}_amd64.deb
bash "$root/tests/package_test.sh" "$root/build" "$deb"
bash "$root/tests/x11/installed_program.sh" "$root/build" "$deb"
