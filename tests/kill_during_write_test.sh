#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# trivek-bank killed (SIGKILL or SIGTERM) at random points of build and import -o leaves
# neither half a file nor a temporary one: the output is absent or whole, and the temporary
# files of killed runs are gone after the next run, which also leaves a live run's alone.
# Arguments: trivek-bank, the course's GIFT source.
set -uo pipefail
tool=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# The whole outputs, to compare every survivor with.
"$tool" build "$source" -o "$work/whole.DAT" || fail "build of the course"
"$tool" import "$source" -o "$work/whole.gift" 2>/dev/null || fail "import of the course"
mkdir "$work/out"

# run_killed KIND OUTPUT ARGS...: 30 runs, each killed after 0 to 60 ms (or finished first).
run_killed() {
  local kind=$1 output=$2
  shift 2
  for _ in $(seq 30); do
    "$tool" "$@" >/dev/null 2>&1 &
    local pid=$!
    sleep "0.0$((RANDOM % 60 / 10))$((RANDOM % 10))"
    kill -s "$([ $((RANDOM % 4)) -eq 0 ] && echo TERM || echo KILL)" "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    if [ -e "$work/out/$output" ] && ! cmp -s "$work/out/$output" "$work/whole.$kind"; then
      fail "a killed $kind left half a $output"
    fi
  done
}
run_killed DAT BANK.DAT build "$source" -o "$work/out/BANK.DAT"
run_killed gift course.gift import "$source" -o "$work/out/course.gift"

# A leftover of a run that is gone, and a file of a run still going (this shell).
sh -c 'exit 0' &
dead=$!
wait "$dead"
: >"$work/out/.BANK.DAT.trivek-$dead-abcdef"
: >"$work/out/.BANK.DAT.trivek-$$-abcdef"
"$tool" build "$source" -o "$work/out/BANK.DAT" || fail "build after the kills"
"$tool" import "$source" -o "$work/out/course.gift" 2>/dev/null || fail "import after the kills"
cmp -s "$work/out/BANK.DAT" "$work/whole.DAT" || fail "the bank built after the kills is not whole"
cmp -s "$work/out/course.gift" "$work/whole.gift" || fail "the GIFT written after the kills is not whole"
[ -e "$work/out/.BANK.DAT.trivek-$$-abcdef" ] || fail "the file of a live run was removed"
rm -f "$work/out/.BANK.DAT.trivek-$$-abcdef"
left=$(ls -A "$work/out" | grep -vx -e BANK.DAT -e course.gift)
[ -z "$left" ] || fail "left behind: $left"

[ "$failures" -eq 0 ] && echo "60 killed runs left neither half a file nor a temporary one"
exit $((failures > 0))
