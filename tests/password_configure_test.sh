#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A build given its own teacher password (here a Russian one) keeps only the password's salt and
# key: no file of the build folder holds the text, in UTF-8 or in Windows-1251; a reconfigure
# without the password keeps the key, the same password given again keeps it too, and a password
# that Windows-1251 cannot hold is refused with a message, the key before left as it was.
#   password_configure_test.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build=$work/build
failed=0
fail() { echo "FAILED: $*"; failed=1; }

configure() {
  cmake -S "$source_dir" -B "$build" -DTRIVEK_BUILD_UI=OFF -DTRIVEK_BUILD_TESTS=OFF "$@" >"$work/log" 2>&1
}
cached_key() { sed -n 's/^TRIVEK_TEACHER_PASSWORD_KEY:INTERNAL=//p' "$build/CMakeCache.txt"; }
# The password's bytes in either encoding anywhere in the build folder.
holds_text() {
  printf '%s' "$1" >"$work/utf8"
  # (a text Windows-1251 cannot hold has no such form: its UTF-8 is enough)
  printf '%s' "$1" | iconv -f UTF-8 -t CP1251 >"$work/cp1251" 2>/dev/null || : >"$work/cp1251"
  LC_ALL=C grep -rlaF -f "$work/utf8" "$build" || LC_ALL=C grep -rlaF -f "$work/cp1251" "$build"
}

password='Бухучет2'
TRIVEK_TEACHER_PASSWORD=$password configure || { cat "$work/log"; fail "configure with the password"; }
key=$(cached_key)
[[ $key =~ ^600000\ [0-9a-f]{32}\ [0-9a-f]{64}$ ]] || fail "no key in the cache: '$key'"
grep -q '^TRIVEK_TEACHER_PASSWORD_IS_DEFAULT:INTERNAL=FALSE' "$build/CMakeCache.txt" ||
  fail "a password of its own taken for the default"
header=$build/generated/teacher_password.h
key_bytes=$(echo "${key##* }" | sed 's/\(..\)/0x\1, /g')
grep -qF "TeacherPasswordKey[] = {$key_bytes}" "$header" || fail "the header does not hold the key"
if where=$(holds_text "$password"); then fail "the password stands in the build folder: $where"; fi

touch -d '2000-01-01' "$header"
configure || fail "reconfigure without the password"
[ "$(cached_key)" = "$key" ] || fail "a reconfigure without the password changed the key"
[ "$(stat -c %Y "$header")" = "$(date -d 2000-01-01 +%s)" ] || fail "the header was written again"

configure -DTRIVEK_TEACHER_PASSWORD="$password" || fail "reconfigure with the same password"
[ "$(cached_key)" = "$key" ] || fail "the same password given again changed the key"
grep -q '^TRIVEK_TEACHER_PASSWORD:' "$build/CMakeCache.txt" && fail "the password entry stayed in the cache"

if configure -DTRIVEK_TEACHER_PASSWORD='Пароль你'; then fail "a password beyond Windows-1251 accepted"; fi
grep -q "character 7 is not in Windows-1251" "$work/log" || { cat "$work/log"; fail "no reason given"; }
[ "$(cached_key)" = "$key" ] || fail "a refused password changed the key"
if where=$(holds_text 'Пароль你'); then fail "the refused password stands in the build folder: $where"; fi

printf 'Сальдо7\n' >"$work/password"
configure -DTRIVEK_TEACHER_PASSWORD_FILE="$work/password" || fail "configure from a file"
[ "$(cached_key)" != "$key" ] || fail "another password from a file kept the old key"
grep -q '^TRIVEK_TEACHER_PASSWORD_FILE' "$build/CMakeCache.txt" && fail "the file's path stayed in the cache"
if where=$(holds_text 'Сальдо7'); then fail "the file's password stands in the build folder: $where"; fi

[ "$failed" -eq 0 ] && echo "the build folder keeps the teacher password's key only"
exit "$failed"
