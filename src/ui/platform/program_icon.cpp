// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/program_icon.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QSize>

namespace trivek {

void SetProgramIcon() {
  QIcon icon;
  for (const int size : {16, 32, 48, 64, 128, 256}) {
    const QString file = QStringLiteral(":/icons/%1.png").arg(size);
    if (QFile::exists(file)) icon.addFile(file, QSize(size, size));
  }
  QApplication::setWindowIcon(icon);
}

}  // namespace trivek
