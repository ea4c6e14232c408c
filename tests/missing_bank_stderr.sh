#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Started where there is no DEMO3.DAT, the program writes on standard error what its message
# says on screen. Arguments: the build folder, the scenario that answers the message.
set -uo pipefail
err=$(QT_QPA_PLATFORM=offscreen "$1/bin/trivek-script" --bank none "$2" 2>&1 >/dev/null)
status=$?
[ "$status" -eq 0 ] || { echo "the scenario failed ($status)"; exit 1; }
for line in "Не найден файл с исходными данными" "Файл: DEMO3.DAT" "Папка: /" \
            "Установленный курс: /"; do
  grep -q "^$line" <<<"$err" || { echo "no line \"$line\" on standard error:"; echo "$err"; exit 1; }
done
echo "the message is on standard error"
