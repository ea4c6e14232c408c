#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# trivek-script refuses, with exit code 2 and a message, every script it could not run, and
# fails with exit code 1 when its report cannot be written. Argument: the build folder.
set -uo pipefail
runner=$1/bin/trivek-script
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
failures=0

# expect CODE MESSAGE SCRIPT...: the runner ends with CODE and its error output holds MESSAGE.
expect() {
  local code=$1 message=$2
  shift 2
  "$runner" "$@" >"$work/out" 2>"$work/err"
  local got=$?
  if [ "$got" -ne "$code" ] || ! grep -qF -- "$message" "$work/err"; then
    echo "FAILED: trivek-script $*: exit $got (wanted $code), error output:"
    cat "$work/err"
    failures=$((failures + 1))
  fi
}

mkdir "$work/folder"
mkfifo "$work/fifo"
: >"$work/empty.trv"
printf '# only a comment\n\n   # and another\n' >"$work/comments.trv"
expect 2 "cannot read $work/folder: Is a directory" "$work/folder"
expect 2 "cannot read $work/fifo: not a regular file" "$work/fifo"
expect 2 "cannot read $work/absent.trv: No such file or directory" "$work/absent.trv"
expect 2 "empty.trv:1: the script has no steps" "$work/empty.trv"
expect 2 "comments.trv:3: the script has no steps" "$work/comments.trv"

# Numbers the runner cannot use are refused before the program starts.
n=0
for step in "wait nan" "wait -nan" "wait inf" "wait 1e10" "wait -1" "wait 0x10" \
  "select X 2147483648" "select X -2147483649" "expect cell X 1 99999999999 \"\"" \
  "expect exit 4294967296" "dblclick X 1.5"; do
  n=$((n + 1))
  printf 'close\n%s\n' "$step" >"$work/number$n.trv"
  expect 2 "number$n.trv:2: " "$work/number$n.trv"
done

# No working folder: TMPDIR missing, a file, or (for all but root) read-only.
printf 'close\n' >"$work/close.trv"
: >"$work/plain-file"
mkdir "$work/read-only" && chmod 555 "$work/read-only"
TMPDIR=$work/absent expect 2 "cannot make a working folder in $work/absent (TMPDIR): No such file or directory" "$work/close.trv"
TMPDIR=$work/plain-file expect 2 "cannot make a working folder in $work/plain-file (TMPDIR): Not a directory" "$work/close.trv"
if [ "$(id -u)" -ne 0 ]; then
  TMPDIR=$work/read-only expect 2 "cannot make a working folder in $work/read-only (TMPDIR): Permission denied" "$work/close.trv"
fi

# A report that cannot be written fails the run.
printf 'expect window "Тривек  2.2"\nmenu MExit\nexpect exit 0\n' >"$work/exit.trv"
"$runner" "$work/exit.trv" >/dev/full 2>"$work/err"
got=$?
if [ "$got" -ne 1 ] || ! grep -qF "cannot write the standard output" "$work/err"; then
  echo "FAILED: a report to /dev/full: exit $got (wanted 1), error output:"
  cat "$work/err"
  failures=$((failures + 1))
fi
"$runner" "$work/exit.trv" >"$work/out" 2>&1 || {
  echo "FAILED: the scenario itself does not hold:"
  cat "$work/out"
  failures=$((failures + 1))
}

[ "$failures" -eq 0 ] && echo "every refusal held"
exit $((failures > 0))
