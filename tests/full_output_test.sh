#!/usr/bin/env bash
# Every program fails with exit code 1 and a message when what it prints cannot be written
# (a full disk, here /dev/full), and never reports success. Arguments: the programs.
set -uo pipefail
export QT_QPA_PLATFORM=offscreen
err=$(mktemp)
trap 'rm -f "$err"' EXIT
failures=0
for program in "$@"; do
  # trivek-bank, the teachers' tool, says it in Russian.
  expected="cannot write the standard output: No space left on device"
  [ "$(basename "$program")" = trivek-bank ] &&
    expected="не удалось записать стандартный вывод: на диске нет места"
  for option in --help --version; do
    "$program" "$option" >/dev/full 2>"$err"
    code=$?
    if [ "$code" -ne 1 ] || ! grep -qF "$expected" "$err"; then
      echo "FAILED: $program $option >/dev/full: exit $code, error output:"
      cat "$err"
      failures=$((failures + 1))
    fi
  done
done
[ "$failures" -eq 0 ] && echo "every program failed as it should: $*"
exit $((failures > 0))
