#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the word processors' documents the import tests read: typed_test.odt and .docx saved by
# LibreOffice Writer from typed_test.fodt, and other_writer.docx laid out as other word
# processors write theirs (runs split inside words, bold through a style, highlight).
set -eu
cd "$(dirname "$0")"
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
soffice --headless -env:UserInstallation="file://$profile" --convert-to odt typed_test.fodt
soffice --headless -env:UserInstallation="file://$profile" --convert-to docx:"MS Word 2007 XML" typed_test.fodt
python3 make_other_writer_docx.py
