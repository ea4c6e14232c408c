#include "ui/platform/file_problem.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstring>

namespace trivek {

QString FileUnreadableBecause(const QString& path) {
  struct stat info {};
  const QByteArray name = QFile::encodeName(path);
  if (stat(name.constData(), &info) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return QString::fromUtf8("файла нет");
    if (errno == EACCES) return QString::fromUtf8("нет прав на чтение");
    return QString::fromLocal8Bit(std::strerror(errno));
  }
  if (S_ISDIR(info.st_mode)) return QString::fromUtf8("это папка");
  if (!S_ISREG(info.st_mode)) return QString::fromUtf8("это не обычный файл");
  if (access(name.constData(), R_OK) != 0) return QString::fromUtf8("нет прав на чтение");
  return {};
}

}  // namespace trivek
