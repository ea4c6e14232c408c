// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/results/print_module_loader.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace trivek {
namespace {

TEST(LoadPrintModule, TheBuiltModuleGivesItsFunction) {
  const LoadedPrintModule module = LoadPrintModule(QStringLiteral(TRIVEK_TEST_PRINT_MODULE));
  EXPECT_NE(module.PrintTable, nullptr);
  EXPECT_TRUE(module.Error.isEmpty()) << module.Error.toStdString();
}

TEST(LoadPrintModule, SaysWhyWhenItCannotBeHad) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString missing = folder.filePath("trivek-print.so");
  struct Row {
    QString path;
    QString reason;  // a part of the error
  };
  const Row rows[] = {
      {missing, missing},
      // A library that loads but is not the module.
      {QStringLiteral("libm.so.6"), QStringLiteral("нет функции trivek_print_table")},
  };
  for (const Row& row : rows) {
    const LoadedPrintModule module = LoadPrintModule(row.path);
    EXPECT_EQ(module.PrintTable, nullptr) << row.path.toStdString();
    EXPECT_TRUE(module.Error.contains(row.reason)) << module.Error.toStdString();
  }
}

}  // namespace
}  // namespace trivek
