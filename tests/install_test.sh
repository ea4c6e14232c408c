#!/usr/bin/env bash
# `cmake --install` of the build into a fresh prefix puts the programs, the course and the
# desktop entry where an installation expects them, and the desktop entry starts the program in
# the folder that holds DEMO3.DAT.
# Usage: install_test.sh BUILD_DIR
set -u
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1 || { cat "$prefix.log"; exit 1; }
rm -f "$prefix.log"
status=0
for file in bin/trivek bin/trivek-viewer bin/trivek-bank share/trivek/DEMO3.DAT \
  share/trivek/SYSHELP.LBH share/trivek/style.css share/trivek/textbook/index.html share/trivek/manual/index.html \
  share/applications/trivek.desktop; do
  [ -e "$prefix/$file" ] || { echo "missing after install: $file"; status=1; }
done
[ -x "$prefix/bin/trivek" ] || { echo "bin/trivek is not executable"; status=1; }
cmp -s "$build/DEMO3.DAT" "$prefix/share/trivek/DEMO3.DAT" ||
  { echo "the installed DEMO3.DAT differs from the built one"; status=1; }
# The entry names the configured prefix, which the test's own prefix need not be: compare the
# folder names only.
grep -q '^Path=.*/share/trivek$' "$prefix/share/applications/trivek.desktop" ||
  { echo "the desktop entry does not start in share/trivek"; status=1; }
grep -q '^Exec=.*/bin/trivek$' "$prefix/share/applications/trivek.desktop" ||
  { echo "the desktop entry does not run bin/trivek"; status=1; }
"$prefix/bin/trivek-bank" check "$prefix/share/trivek/DEMO3.DAT" >/dev/null ||
  { echo "the installed bank does not pass the check"; status=1; }
# The shipped program carries neither the scenario player (nor the Qt internals it reaches) nor
# the document viewer's window; the same look finds them in the programs that have them.
runner_code='TScriptPlayer|qt_sendShortcutOverrideEvent|TDocViewer'
if nm -C "$prefix/bin/trivek" | grep -qE "$runner_code"; then
  echo "bin/trivek carries code of the scenario player or the viewer:"
  nm -C "$prefix/bin/trivek" | grep -E "$runner_code" | head -5
  status=1
fi
nm -C "$build/bin/trivek-script" | grep -q TScriptPlayer ||
  { echo "nm finds no TScriptPlayer in trivek-script: the look above proves nothing"; status=1; }
nm -C "$prefix/bin/trivek-viewer" | grep -q TDocViewer ||
  { echo "nm finds no TDocViewer in trivek-viewer: the look above proves nothing"; status=1; }
[ $status -eq 0 ] && echo "installed: programs, course, documents and desktop entry"
exit $status
