#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when the teacher password stands in the data of one of the programs, in the clear or
# XOR-ed with the bank's mask (which anyone holding a bank learns from it). Only the sections
# that hold data are searched: four bytes of machine code can match by chance (a call
# instruction's 0xE8 and its displacement spelled the scrambled "pruk" in one build).
#   password_not_in_binary.sh PASSWORD MASK PROGRAM...
set -euo pipefail
password=$1
mask=$(($2))
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '%s' "$password" >"$work/plain"
scrambled=""
for byte in $(od -An -v -tu1 "$work/plain"); do
  scrambled+=$(printf '\\x%02x' $((byte ^ mask)))
done
printf "$scrambled" >"$work/scrambled"
found=0
for program in "$@"; do
  sections=()
  for section in $(objdump -h "$program" | awk '$2 ~ /^\.(rodata|data)/ {print $2}'); do
    sections+=(--only-section="$section")
  done
  objcopy -O binary "${sections[@]}" "$program" "$work/data"
  for form in plain scrambled; do
    if LC_ALL=C grep -qaF -f "$work/$form" "$work/data"; then
      echo "FAILED: the teacher password stands $form in $program"
      found=1
    fi
  done
done
[ "$found" -eq 0 ] && echo "the teacher password stands in none of: $*"
exit "$found"
