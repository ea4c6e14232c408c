#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every program answers --help (usage on standard output, exit 0) and --version ("NAME VERSION",
# exit 0) before anything else happens, so without any display; an unknown option or a wrong
# command line is a usage error: nothing on standard output, a message on standard error, exit 2.
# Usage: command_line_test.sh BUILD_DIR
set -u
build=$1
version=$(sed -n 's/.*ProgramVersion = "\(.*\)";/\1/p' "$build/generated/trivek_version.h")
[ -n "$version" ] || { echo "no version in $build/generated/trivek_version.h"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

# Each case: exit code | command line | what standard output must match (grep -E; empty: it
# must be empty, and standard error must not).
cases="0|trivek --help|^Usage: trivek
0|trivek -h|^Usage: trivek
0|trivek --version|^trivek $version\$
0|trivek -v|^trivek $version\$
0|trivek -platform offscreen --version|^trivek $version\$
2|trivek --no-such-option|
2|trivek --version=3|
0|trivek-viewer --help|^Usage: trivek-viewer
0|trivek-viewer --version|^trivek $version\$
2|trivek-viewer --no-such-option|
2|trivek-viewer 0.lbh --help-file|
2|trivek-viewer --help-file SYSHELP.LBH|
2|trivek-viewer 0.lbh 1.lbh|
2|trivek-viewer|
0|trivek-script --help|^Usage: trivek-script
0|trivek-script --version|^trivek $version\$
2|trivek-script --no-such-option|
2|trivek-script|
0|trivek-bank --help|^Вызов:
0|trivek-bank --version|^trivek $version\$
0|trivek-bank check --help|^Вызов: trivek-bank check
0|trivek-bank import --help|^Вызов: trivek-bank import
0|trivek-bank export --help|^Вызов: trivek-bank export
2|trivek-bank --no-such-option|
2|trivek-bank|"

while IFS='|' read -r expected command pattern; do
  read -r -a words <<<"$command"
  program=${words[0]}
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$build/bin/$program" "${words[@]:1}" \
    >"$work/out" 2>"$work/err" </dev/null
  code=$?
  if [ "$code" -ne "$expected" ]; then
    echo "$command: exit code $code, not $expected; stderr: $(head -c 300 "$work/err")"
    status=1
  elif [ -n "$pattern" ] && ! grep -qE "$pattern" "$work/out"; then
    echo "$command: standard output does not match '$pattern': $(head -c 300 "$work/out")"
    status=1
  elif [ -z "$pattern" ] && { [ -s "$work/out" ] || [ ! -s "$work/err" ]; }; then
    echo "$command: a usage error must leave standard output empty and say why on standard error"
    status=1
  fi
done <<<"$cases"
[ $status -eq 0 ] && echo "--help, --version and usage errors of every program as expected"
exit $status
