#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: lintian reports no error and no warning, desktop-file-validate and
# appstreamcli accept its desktop entry and metainfo without a word of warning, and its control
# fields and files are those of an installation (install_test.sh).
# Usage: package_test.sh BUILD_DIR [PACKAGE.deb]; without a package, one is made with CPack in
# a scratch folder. Exit 77 (skipped) without the Debian tools.
set -u
build=$(cd "$1" && pwd)
package=${2:-}
for tool in cpack dpkg-deb dpkg-shlibdeps lintian desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "no $tool"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ -z "$package" ]; then
  (cd "$work" && cpack -G DEB -B "$work/out" --config "$build/CPackConfig.cmake") \
    >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
  package=$(ls "$work"/out/*.deb)
fi
status=0
# lintian says on standard error that it runs as root; only its tags count.
if ! lintian --fail-on error,warning "$package" >"$work/lintian" 2>/dev/null ||
  grep -qE '^[EW]: ' "$work/lintian"; then
  echo "lintian:"
  cat "$work/lintian"
  status=1
fi

dpkg-deb -x "$package" "$work/root"
entry_report=$(desktop-file-validate "$work"/root/usr/share/applications/*.desktop 2>&1)
[ $? -eq 0 ] && [ -z "$entry_report" ] ||
  { echo "desktop-file-validate: $entry_report"; status=1; }
if ! appstreamcli validate --no-net "$work"/root/usr/share/metainfo/*.metainfo.xml \
  >"$work/as" 2>&1 || grep -qE '^[EW]: ' "$work/as"; then
  echo "appstreamcli:"
  cat "$work/as"
  status=1
fi

bash "$(dirname "$0")/install_test.sh" "$build" "$package" || status=1
[ $status -eq 0 ] && echo "$(basename "$package"): lintian, desktop-file-validate and appstreamcli" \
  "silent; control fields and files as installed"
exit $status
