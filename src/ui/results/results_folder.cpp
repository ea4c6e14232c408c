// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/results/results_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSysInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/2_bank/bank_reader.h"
#include "core/4_program/bank_commands.h"
#include "core/4_program/program_state.h"
#include "ui/platform/message_dialog.h"
#include "ui/platform/text.h"

namespace trivek {

namespace {

// The reason of a failed system call, in the program's words where the learner can act on it.
QString ReasonOf(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return QStringLiteral("папка не найдена");
    case EACCES:
    case EPERM:
    case EROFS:
      return QStringLiteral("нет права на запись");
    case ENOSPC:
    case EDQUOT:
      return QStringLiteral("нет места на диске");
    default:
      return QString::fromLocal8Bit(std::strerror(error));
  }
}

// Writes all of `bytes` to `path` through a temporary file beside it, synced before the
// rename, so that the file is either the last whole one or the new whole one.
bool ReplaceFile(const QString& folder, const QString& name, const std::string& bytes,
                 QString& problem) {
  const QByteArray target = QFile::encodeName(folder + QLatin1Char('/') + name);
  const QByteArray temporary =
      QFile::encodeName(folder + QLatin1String("/.") + name + QLatin1String(".tmp"));
  // The folder is shared and writable by every learner: the temporary is made anew (never a
  // file or link someone else left under its name), and only the owner and the folder's group
  // (the teachers', on a set-group-ID drop-box) may read it.
  ::unlink(temporary.constData());
  const int fd = ::open(temporary.constData(),
                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0640);
  if (fd < 0) {
    problem = ReasonOf(errno);
    return false;
  }
  std::size_t done = 0;
  int error = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && std::rename(temporary.constData(), target.constData()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.constData());
    problem = ReasonOf(error);
    return false;
  }
  return true;
}

// A machine name that is safe in a file name.
QString MachineName() {
  QString name = QSysInfo::machineHostName();
  for (QChar& c : name) {
    if (!c.isLetterOrNumber() && c != QLatin1Char('-')) c = QLatin1Char('_');
  }
  return name.isEmpty() ? QStringLiteral("machine") : name;
}

}  // namespace

ResultsFolder::ResultsFolder(ProgramState& program, QString folder)
    : program_(program), folder_(std::move(folder)) {
  std::string start = DateTimeText(program.Clock.Now());
  for (char& c : start) {
    if (c == ' ') c = '_';
    if (c == ':') c = '-';
  }
  fileName_ = QStringLiteral("trivek-%1-%2-%3.csv")
                  .arg(MachineName(), QString::fromLatin1(start.c_str()))
                  .arg(QCoreApplication::applicationPid());
}

QString ResultsFolder::FilePath() const {
  return folder_ + QLatin1Char('/') + fileName_;
}

const std::vector<std::string>& ResultsFolder::Titles() {
  if (titles_.empty()) {
    // A state of its own, so that reading the titles changes nothing the program holds.
    ProgramState reader(program_.Clock, program_.BankPath);
    std::vector<std::string> titles;
    try {
      ReadTopicHeaders(
          reader, [&](int, const TopicHeader& header) { titles.push_back(header.TopicTitle); });
      titles_ = std::move(titles);
    } catch (const std::exception&) {
      // The bank is gone: this write goes without titles, the next one tries again.
    }
  }
  return titles_;
}

bool ResultsFolder::Write() {
  const std::vector<ResultRecord> records =
      records_.Records(program_, Titles(), program_.Clock.Now());
  // A run that has nothing to say (the individual mode, or nobody answered yet) leaves the
  // teacher's folder alone; once it has written, an emptied run is written too.
  if (records.empty() && !written_) return true;
  pending_ = !ReplaceFile(folder_, fileName_, WriteResultsFile(records), problem_);
  written_ = written_ || !pending_;
  if (!pending_) {
    warned_ = false;
    problem_.clear();
  }
  return !pending_;
}

void ResultsFolder::WriteAfterCommand() {
  if (Write() || warned_) return;
  warned_ = true;
  MessageDlg(MessageKind::Warning, ResultsFolderWarning(folder_, problem_));
}

ClassTable ResultsFolder::WholeClass(const ClassFilter& filter,
                                     const std::vector<std::string>& titles,
                                     QStringList& problems) {
  // Far more than a term of a class writes; a bigger file is not one of ours.
  constexpr qint64 largestFile = qint64{64} << 20;
  std::vector<RunResultsFile> runs;
  const QDir dir(folder_);
  if (!dir.exists()) problems << ResultsFolderWarning(folder_, ReasonOf(ENOENT));
  for (const QFileInfo& info : dir.entryInfoList(QDir::Files, QDir::Name)) {
    if (info.fileName() == fileName_) continue;
    QFile file(info.filePath());
    if (info.size() > largestFile || !file.open(QIODevice::ReadOnly)) {
      problems << QStringLiteral("%1: не прочитан").arg(info.fileName());
      continue;
    }
    const QByteArray bytes = file.readAll();
    try {
      runs.push_back({info.fileName().toStdString(),
                      ReadResultsFile(std::string_view(bytes.constData(),
                                                       static_cast<std::size_t>(bytes.size())))});
    } catch (const ResultsFileError& error) {
      problems << QStringLiteral("%1: строка %2: %3")
                      .arg(info.fileName())
                      .arg(error.Line)
                      .arg(QString::fromUtf8(error.what()));
    }
  }
  runs.push_back({"", records_.Records(program_, titles, program_.Clock.Now())});
  return MergeRuns(runs, filter);
}

QString ConfiguredResultsFolder(const QString& settingsFile) {
  // The native format of Unix is the INI layout in a ".conf" file.
  const QSettings settings = settingsFile.isEmpty()
                                 ? QSettings(QSettings::NativeFormat, QSettings::SystemScope,
                                             QStringLiteral("trivek"), QStringLiteral("trivek"))
                                 : QSettings(settingsFile, QSettings::NativeFormat);
  return settings.value(QStringLiteral("results/folder")).toString();
}

QString ResultsFolderWarning(const QString& folder, const QString& problem) {
  return QStringLiteral(
             "Результаты не записаны в папку %1: %2. Они сохранены в памяти, "
             "запись будет повторена после следующего опроса.")
      .arg(QDir::toNativeSeparators(folder), problem);
}

QString ResultsExitQuestion(const QString& folder, const QString& problem) {
  return QStringLiteral("Результаты не удалось записать в папку %1: %2. Повторить попытку?")
      .arg(QDir::toNativeSeparators(folder), problem);
}

}  // namespace trivek
