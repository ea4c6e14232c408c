// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/win_exec.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/5_commands/shell/viewer_command.h"

namespace trivek {

namespace {

namespace fs = std::filesystem;

// What a candidate file is to WinExec.
int Probe(const fs::path& file) {
  std::error_code error;
  const fs::file_status status = fs::status(file, error);
  if (!fs::exists(status)) {
    const fs::path folder = file.parent_path();
    return folder.empty() || fs::is_directory(folder, error) ? weFileNotFound : wePathNotFound;
  }
  if (!fs::is_regular_file(status) || access(file.c_str(), X_OK) != 0) return weAccessDenied;
  return weStarted;
}

std::vector<fs::path> SearchFolders() {
  std::vector<fs::path> folders;
  if (QCoreApplication::instance()) {
    folders.emplace_back(QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString());
  }
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "";
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::string_view folder = rest.substr(0, colon);
    if (!folder.empty()) folders.emplace_back(folder);  // an empty entry would mean "here": no
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
  }
  return folders;
}

}  // namespace

int FindProgram(const std::string& word, std::string& path) {
  if (word.empty()) return weFileNotFound;
  if (word.find('/') != std::string::npos) {
    const int result = Probe(word);
    if (result == weStarted) path = word;
    return result;
  }
  int result = weFileNotFound;
  for (const fs::path& folder : SearchFolders()) {
    const fs::path candidate = folder / word;
    const int found = Probe(candidate);
    if (found == weStarted) {
      path = candidate.string();
      return weStarted;
    }
    if (found == weAccessDenied) result = weAccessDenied;  // remembered, the search goes on
  }
  return result;
}

int WinExec(const std::string& commandLine, std::int64_t* started) {
  const std::vector<std::string> words = SplitCommandLine(commandLine);
  if (words.empty()) return weFileNotFound;
  std::string program;
  if (const int found = FindProgram(words.front(), program); found != weStarted) return found;
  QStringList arguments;
  for (std::size_t k = 1; k < words.size(); ++k) {
    arguments << QString::fromLocal8Bit(words[k].data(), static_cast<qsizetype>(words[k].size()));
  }
  // Detached: the program outlives ours and is never waited for.
  qint64 pid = 0;
  if (!QProcess::startDetached(QFile::decodeName(QByteArray::fromStdString(program)), arguments,
                               QString(), &pid)) {
    return weBadFormat;
  }
  if (started) *started = pid;
  return weStarted;
}

}  // namespace trivek
