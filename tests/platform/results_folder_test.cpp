// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/results/results_folder.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>
#include <fstream>

namespace trivek {
namespace {

TEST(ConfiguredResultsFolder, ReadsTheResultsSectionOfTheSystemFile) {
  // The system-wide file is where an administrator puts it, with the ".conf" ending.
  const QSettings system(QSettings::NativeFormat, QSettings::SystemScope, "trivek", "trivek");
  EXPECT_TRUE(system.fileName().endsWith("/trivek/trivek.conf")) << system.fileName().toStdString();

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  struct Row {
    const char* text;
    const char* folder;
  } rows[] = {
      {"[results]\nfolder=/mnt/class-results\n", "/mnt/class-results"},
      // Written by hand in UTF-8, as an administrator's editor does.
      {"[results]\nfolder=/mnt/9 В\n", "/mnt/9 В"},
      {"[other]\nfolder=/x\n", ""},
      {"", ""},
  };
  int n = 0;
  for (const Row& row : rows) {
    const QString file = dir.filePath(QString("t%1.conf").arg(n++));
    std::ofstream(file.toStdString()) << row.text;
    EXPECT_EQ(ConfiguredResultsFolder(file).toStdString(), row.folder) << row.text;
  }
  EXPECT_EQ(ConfiguredResultsFolder(dir.filePath("missing.conf")), QString());
}

}  // namespace
}  // namespace trivek
