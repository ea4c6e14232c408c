#include "ui/platform/file_problem.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <vector>

namespace trivek {
namespace {

TEST(FileUnreadableBecause, SaysWhyInTheUsersWords) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString readable = folder.filePath("SYSHELP.LBH");
  QFile file(readable);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  const QString fifo = folder.filePath("fifo");
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
  const QString locked = folder.filePath("locked");
  QFile lockedFile(locked);
  ASSERT_TRUE(lockedFile.open(QIODevice::WriteOnly));
  lockedFile.close();
  ASSERT_EQ(chmod(QFile::encodeName(locked).constData(), 0), 0);
  struct Row {
    QString path;
    const char* expected;
  };
  std::vector<Row> rows = {{readable, ""},
                           {folder.filePath("absent"), "файла нет"},
                           {folder.filePath("absent/inner"), "файла нет"},
                           {folder.path(), "это папка"},
                           {fifo, "это не обычный файл"}};
  if (geteuid() != 0) rows.push_back({locked, "нет прав на чтение"});  // root reads it anyway
  for (const Row& row : rows) {
    EXPECT_EQ(FileUnreadableBecause(row.path), QString::fromUtf8(row.expected))
        << row.path.toStdString();
  }
}

}  // namespace
}  // namespace trivek
