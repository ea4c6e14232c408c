// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "core/5_commands/results/class_table.h"
#include "core/5_commands/results/run_results.h"

namespace trivek {

struct ProgramState;

// This run's results file in the class's results folder: written again in full after every
// quiz and clearing, under a hidden temporary name first and then renamed over the last one,
// so a reader never sees half a file. A write that fails keeps the results in memory and is
// tried again at the next chance; the learner is warned once, until a write succeeds again.
class ResultsFolder {
 public:
  ResultsFolder(ProgramState& program, QString folder);

  // Writes the file now; false when it could not be written (Problem() says why).
  bool Write();
  // Writes after a quiz or a clearing: on a new fault, one warning naming the folder and why.
  void WriteAfterCommand();
  // Whether the last write failed, so results in memory are not in the folder.
  bool Pending() const { return pending_; }
  QString Problem() const { return problem_; }
  const QString& Folder() const { return folder_; }
  QString FilePath() const;

  // Every run's file in the folder merged with this run's results in memory (so that a write
  // that failed is no gap); `problems` gets each file that could not be read, and why.
  ClassTable WholeClass(const ClassFilter& filter, const std::vector<std::string>& titles,
                        QStringList& problems);

 private:
  const std::vector<std::string>& Titles();

  ProgramState& program_;
  QString folder_;
  QString fileName_;
  RunResults records_;
  std::vector<std::string> titles_;
  bool pending_ = false;
  bool written_ = false;
  bool warned_ = false;
  QString problem_;
};

// The results folder an administrator set for every machine of the classroom: the key folder
// of section [results] in the system-wide /etc/xdg/trivek/trivek.conf, empty when not set. A
// test names another file in its place.
QString ConfiguredResultsFolder(const QString& settingsFile = {});

// The texts of a fault, in the program's words.
QString ResultsFolderWarning(const QString& folder, const QString& problem);
QString ResultsExitQuestion(const QString& folder, const QString& problem);

}  // namespace trivek
