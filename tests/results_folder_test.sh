#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's results folder, through trivek-script and trivek-results: a lesson's answers
# reach the folder and merge; fifteen programs write into one folder at once; a missing folder, a
# read-only one and a full file system warn once, keep what was written whole and ask again at
# the end. Usage: results_folder_test.sh TRIVEK_SCRIPT TRIVEK_RESULTS BANK SCENARIO_DIR
set -euo pipefail
script=$1 results=$2 bank=$3 scenarios=$4
work=$(mktemp -d)
mounted=()
cleanup() {
  for m in "${mounted[@]}"; do umount "$m" 2>/dev/null || true; done
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export QT_QPA_PLATFORM=offscreen
fail() { echo "FAILED: $*" >&2; exit 1; }

play() {  # scenario file, folder
  "$script" --bank "$bank" --results-folder "$2" "$1" >"$work/report" 2>&1 ||
    { cat "$work/report"; fail "scenario $1"; }
}
quiz_for() {  # learner name -> scenario file
  sed "s/@NAME@/$1/" "$scenarios/quiz.trv.in" >"$work/quiz-$1.trv"
  echo "$work/quiz-$1.trv"
}

# A lesson: the file is there, whole, and merges.
share=$work/share
mkdir "$share"
play "$(quiz_for Иванов)" "$share"
files=("$share"/trivek-*.csv)
[ ${#files[@]} -eq 1 ] || fail "one file per run, found ${#files[@]}"
[ -z "$(ls -A "$share" | grep '^\.')" ] || fail "a temporary file was left behind"
head -n 1 "${files[0]}" | grep -q '^trivek-results,1' || fail "no format line"
"$results" "$share" >"$work/out"
grep -q '^Read 1 file, 2 results; 1 learner, 2 topics\.$' "$work/out" || { cat "$work/out"; fail "merge"; }

# The class table's whole class: the folder's runs and this one's, saved as a spreadsheet.
sed "s|@OUT@|$work/class.xlsx|" "$scenarios/whole_class.trv.in" >"$work/whole.trv"
play "$work/whole.trv" "$share"
unzip -p "$work/class.xlsx" xl/sharedStrings.xml >"$work/strings"
grep -q '<t>Иванов</t>' "$work/strings" && grep -q '<t>Яковлева</t>' "$work/strings" ||
  fail "the saved table lacks a learner: $(cat "$work/strings")"

# A learner's detailed table saved as CSV: the grids' cells, one value each, UTF-8.
sed -e "s|\"detailed.csv\"|\"$work/detailed.csv\"|" "$scenarios/../scenarios/results_print_save.trv" \
  >"$work/detailed.trv"
"$script" --bank "$bank" "$work/detailed.trv" >"$work/report" 2>&1 || { cat "$work/report"; fail "detailed"; }
head -n 2 "$work/detailed.csv" | grep -q '^Тема\\Ответ,,1,2,3' || fail "detailed.csv: $(head -n 3 "$work/detailed.csv")"
grep -q '^1  T,,0,' "$work/detailed.csv" || fail "topic 1's outcome: $(cat "$work/detailed.csv")"

# The individual mode has nobody's name to write: the folder stays empty.
alone=$work/alone
mkdir "$alone"
# The individual learner's answers are nobody's in a file, so the end still asks.
sed -e '/^menu MOptions$/,/^click OKBitBtn$/d' -e '/^menu MRegPerson$/,/^click OKBitBtn$/d' \
  -e '/^menu MExit$/a expect message confirmation "Завершить работу? Результаты опроса будут потеряны."\nclick Yes' \
  "$(quiz_for nobody)" >"$work/alone.trv"
play "$work/alone.trv" "$alone"
[ -z "$(ls -A "$alone")" ] || fail "the individual mode wrote $(ls -A "$alone")"

# A class of fifteen machines at once into one folder: nothing lost, nothing mixed.
both=$work/both
mkdir "$both"
pids=()
learners=(Аня Борис Вера Глеб Дина Егор Жанна Зоя Иван Кира Лев Мира Нина Олег Пётр)
for learner in "${learners[@]}"; do
  quiz=$(quiz_for "$learner")
  "$script" --bank "$bank" --results-folder "$both" "$quiz" >"$work/r-$learner" 2>&1 &
  pids+=($!)
done
for k in "${!pids[@]}"; do
  wait "${pids[$k]}" || { cat "$work/r-${learners[$k]}"; fail "program of ${learners[$k]}"; }
done
[ "$(ls "$both" | wc -l)" -eq 15 ] || fail "fifteen runs, fifteen files: $(ls "$both")"
"$results" "$both" >"$work/out"
grep -q '^Read 15 files, 30 results; 15 learners, 2 topics\.$' "$work/out" || { cat "$work/out"; fail "class"; }
for learner in "${learners[@]}"; do
  grep -q "^$learner (9В): score [0-9.]*, [0-9]* right, [0-9]* wrong in 2 topics$" "$work/out" ||
    fail "$learner lost or mixed: $(cat "$work/out")"
done

# A fault from the first quiz on (FIRST holds the warning) or from the second (SECOND does).
fault() {  # folder, reason, at (first|second)
  local warning="expect message warning \"Результаты не записаны в папку $1: $2. Они сохранены в памяти, запись будет повторена после следующего опроса.\"\nclick OK"
  local first="" second=""
  if [ "$3" = first ]; then first=$warning; else second=$warning; fi
  sed -e "s|@FOLDER@|$1|g" -e "s|@REASON@|$2|g" -e "s|@FIRST@|$first|" -e "s|@SECOND@|$second|" \
    "$scenarios/fault.trv.in" >"$work/fault.trv"
  play "$work/fault.trv" "$1"
  grep -q "expect message warning .*$2.* ok$" "$work/report" || { cat "$work/report"; fail "no warning for $1"; }
  [ "$(grep -c "expect message warning" "$work/report")" -eq 1 ] || fail "one warning only"
}

fault "$work/no-such-share" "папка не найдена" first

readonly_dir=$work/readonly
mkdir "$readonly_dir"
if [ "$(id -u)" -ne 0 ]; then
  chmod 555 "$readonly_dir"
  fault "$readonly_dir" "нет права на запись" first
elif mount -t tmpfs -o ro,size=16k tmpfs "$readonly_dir" 2>/dev/null; then
  mounted+=("$readonly_dir")
  fault "$readonly_dir" "нет права на запись" first
else
  echo "note: running as root without mounts: no read-only folder to try"
fi

# A full file system: one free page takes the first quiz's file; the second quiz's file does
# not fit beside it, and the first stays whole.
full=$work/full
mkdir "$full"
if [ "$(id -u)" -eq 0 ] && mount -t tmpfs -o size=8k tmpfs "$full" 2>/dev/null; then
  mounted+=("$full")
  head -c 4096 /dev/zero >"$full/.filler"
  fault "$full" "нет места на диске" second
  kept=("$full"/trivek-*.csv)
  [ ${#kept[@]} -eq 1 ] || fail "the first quiz's file is gone"
  [ -z "$(ls -A "$full" | grep -v '^\.filler$' | grep '^\.')" ] || fail "a temporary file was left"
  rm "$full/.filler"
  "$results" "$full" >"$work/out"
  grep -q '^Read 1 file, 1 result; 1 learner, 1 topic\.$' "$work/out" || { cat "$work/out"; fail "full"; }
else
  echo "note: no small file system to fill (not root, or no mounts)"
fi
echo "results folder: all held"
