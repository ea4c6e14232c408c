// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/doc_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "install_settings.h"

namespace trivek {

QString DocumentFolder() {
  const QString configured = QFile::decodeName(install::DocDirOverride);
  if (!configured.isEmpty()) return configured;
  return InstalledCourseFolder();
}

QString InstalledCourseFolder() {
  const QDir programDir(QCoreApplication::applicationDirPath());
  return QDir::cleanPath(programDir.filePath(QFile::decodeName(install::DocDirFromProgram)));
}

}  // namespace trivek
