#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# An installation holds the programs, the course, the documents, the desktop entry with its
# icon, the manual pages, the AppStream metainfo, the copyright file and the changelog, where a
# desktop and a distribution expect them; the desktop entry starts the program in the folder
# that holds DEMO3.DAT; the installed programs answer --version.
# Usage: install_test.sh BUILD_DIR               `cmake --install` into a fresh prefix
#        install_test.sh BUILD_DIR PACKAGE.deb   the package: its control fields and its files
set -u
build=$1
package=${2:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
problem() {
  echo "$*"
  status=1
}

version=$(sed -n 's/.*ProgramVersion = "\(.*\)";/\1/p' "$build/generated/trivek_version.h")
[ -n "$version" ] || { echo "no version in $build/generated/trivek_version.h"; exit 1; }
app_id=io.github.trivek.Trivek

if [ -n "$package" ]; then
  [ "$(basename "$package")" = "trivek_${version}_amd64.deb" ] ||
    problem "the package is named $(basename "$package")"
  field() { dpkg-deb -f "$package" "$1"; }
  [ "$(field Package)" = trivek ] || problem "Package: $(field Package)"
  [ "$(field Version)" = "$version" ] || problem "Version: $(field Version)"
  [ "$(field Section)" = education ] || problem "Section: $(field Section)"
  [ "$(field Maintainer)" = "Trivek developers <trivek@users.noreply.github.com>" ] ||
    problem "Maintainer: $(field Maintainer)"
  # The libraries found by dpkg-shlibdeps, the X display's platform plugin, the fonts.
  for dependency in libqt6widgets6 libqt6printsupport6 libstdc++6 libx11-6 libqt6gui6 libexpat1 libzip4 \
    fonts-liberation fonts-dejavu-core; do
    field Depends | tr ',' '\n' | grep -q "^ *$dependency\( \|$\)" ||
      problem "Depends lacks $dependency: $(field Depends)"
  done
  [ "$(field Description | sed -n '2,$p' | grep -c .)" -ge 3 ] ||
    problem "no extended description"
  outside=$(dpkg-deb -c "$package" | awk '{print $6}' | grep -v '^\./usr/' | grep -vx '\./')
  [ -z "$outside" ] || problem "files outside /usr: $outside"
  dpkg-deb -x "$package" "$work/root" || exit 1
  prefix=$work/root/usr
  entry_prefix=/usr
else
  prefix=$work/prefix
  entry_prefix=$prefix
  cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; exit 1; }
fi

files="bin/trivek bin/trivek-viewer bin/trivek-bank
  share/trivek/DEMO3.DAT share/trivek/SYSHELP.LBH share/trivek/style.css
  share/trivek/textbook/index.html share/trivek/manual/index.html
  share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml
  share/icons/hicolor/scalable/apps/$app_id.svg
  share/man/man1/trivek.1.gz share/man/man1/trivek-viewer.1.gz share/man/man1/trivek-bank.1.gz
  share/man/ru/man1/trivek.1.gz share/man/ru/man1/trivek-viewer.1.gz
  share/man/ru/man1/trivek-bank.1.gz
  share/doc/trivek/copyright share/doc/trivek/changelog.gz share/doc/trivek/README.Debian"
for size in 16 32 48 64 128 256; do
  files="$files share/icons/hicolor/${size}x$size/apps/$app_id.png"
done
for file in $files; do
  [ -s "$prefix/$file" ] || problem "missing after install: $file"
done
for program in trivek trivek-viewer trivek-bank; do
  [ -x "$prefix/bin/$program" ] || problem "bin/$program is not executable"
done
# The print module where the program looks for it (the path it carries, from its own folder),
# with the function it calls.
print_module=$(grep -aom1 '\.\./lib/[A-Za-z0-9_/-]*/trivek-print\.so' "$prefix/bin/trivek")
if [ -z "$print_module" ]; then
  problem "bin/trivek names no print module"
elif ! nm -D --defined-only "$prefix/bin/$print_module" 2>/dev/null | grep -qw trivek_print_table; then
  problem "bin/$print_module is missing or does not export trivek_print_table"
fi
cmp -s "$build/DEMO3.DAT" "$prefix/share/trivek/DEMO3.DAT" ||
  problem "the installed DEMO3.DAT differs from the built one"
# A PNG's width and height are the big-endian words at bytes 16 and 20.
png_size() {
  local hex
  hex=$(od -An -j16 -N8 -tx1 "$1" | tr -d ' \n')
  echo "$((16#${hex:0:8}))x$((16#${hex:8:8}))"
}
for size in 16 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x$size/apps/$app_id.png
  [ -f "$icon" ] && [ "$(png_size "$icon")" != "${size}x$size" ] &&
    problem "the ${size}x$size icon is $(png_size "$icon")"
done

entry=$prefix/share/applications/$app_id.desktop
grep -qx "Exec=$entry_prefix/bin/trivek" "$entry" ||
  problem "the desktop entry does not run $entry_prefix/bin/trivek: $(grep ^Exec= "$entry")"
grep -qx "Path=$entry_prefix/share/trivek" "$entry" ||
  problem "the desktop entry does not start in $entry_prefix/share/trivek: $(grep ^Path= "$entry")"
grep -qx "Icon=$app_id" "$entry" || problem "the desktop entry has no Icon=$app_id"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" \
  "$prefix/share/metainfo/$app_id.metainfo.xml" || problem "the metainfo names no desktop entry"
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/$app_id.metainfo.xml" ||
  problem "the metainfo has no release $version"
zcat "$prefix/share/doc/trivek/changelog.gz" | head -n 1 | grep -q "^trivek ($version) " ||
  problem "the changelog does not start with $version"
for page in man1/trivek man1/trivek-viewer man1/trivek-bank ru/man1/trivek ru/man1/trivek-viewer \
  ru/man1/trivek-bank; do
  zcat "$prefix/share/man/$page.1.gz" | grep -q "^\.TH .* \"Trivek $version\"" ||
    problem "the manual page $page does not name version $version"
done

# The installed programs find their documents beside them, never in the source tree.
source_dir=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
for program in trivek trivek-viewer; do
  [ -n "$source_dir" ] && grep -qaF "$source_dir/data" "$prefix/bin/$program" &&
    problem "bin/$program names the source folder $source_dir/data"
done

"$prefix/bin/trivek-bank" check "$prefix/share/trivek/DEMO3.DAT" >/dev/null ||
  problem "the installed bank does not pass the check"
# No display is needed for --version: the programs answer before any window.
for program in trivek trivek-viewer; do
  out=$(env -u DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/$program" --version 2>&1)
  [ "$out" = "trivek $version" ] || problem "$program --version says: $out"
done

# Started as the desktop entry says, on the offscreen platform, the program is still running
# after three seconds (the splash, then the main window): it neither crashed nor ended.
(cd "$prefix/share/trivek" && QT_QPA_PLATFORM=offscreen timeout 3 "$prefix/bin/trivek" \
  >"$work/run.log" 2>&1)
code=$?
[ $code -eq 124 ] || problem "the installed program ended with code $code: $(head -c 300 "$work/run.log")"

if [ -z "$package" ]; then
  # The shipped program carries neither the scenario player (nor the Qt internals it reaches)
  # nor the document viewer's window; the same look finds them in the programs that have them.
  runner_code='ScriptPlayer|qt_sendShortcutOverrideEvent|DocumentViewer'
  if nm -C "$prefix/bin/trivek" | grep -qE "$runner_code"; then
    problem "bin/trivek carries code of the scenario player or the viewer:"
    nm -C "$prefix/bin/trivek" | grep -E "$runner_code" | head -5
  fi
  nm -C "$build/bin/trivek-script" | grep -q ScriptPlayer ||
    problem "nm finds no ScriptPlayer in trivek-script: the look above proves nothing"
  nm -C "$prefix/bin/trivek-viewer" | grep -q DocumentViewer ||
    problem "nm finds no DocumentViewer in trivek-viewer: the look above proves nothing"
fi
[ $status -eq 0 ] && echo "installed in $prefix: programs, course, documents, desktop entry," \
  "icon, manual pages, metainfo, copyright and changelog"
exit $status
