// SPDX-License-Identifier: GPL-3.0-or-later
// lesson-bench BANK: one learner goes through a bank of 19 topics in the trainer, 380 quizzes in
// one run, played by the scenario runner against the real forms on the offscreen platform. A
// quiz answers every question of its topic (OK, then Forward) and closes the summary; the topic
// is then cleared from the chooser, so that the next round of 19 quizzes runs the same way. A
// quiz runs from one showing of the summary to the next. Prints the median time of the first 20
// quizzes and of the last 20 and their ratio, on the clock and in processor time.
//
// With LESSON_READY_FILE set it makes that file a little before its last 20 quizzes, so that a
// lesson started then (bench/run chains its runs so) plays its first 20 side by side with them:
// a busy machine then slows the two windows it compares alike.
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "bench/median.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_DUMP_STATS_AT(label)
#endif

#include "core/2_bank/bank_reader.h"
#include "core/2_bank/bank_validation.h"
#include "script/script_parser.h"
#include "trivek_version.h"
#include "ui/platform/application.h"
#include "ui/script/script_player.h"
#include "ui/script/simulated_clock.h"
#include "ui/shell/trivek_application.h"

namespace fs = std::filesystem;
using trivek::bench::Median;

namespace {

constexpr int Topics = trivek::MaxTopics;
constexpr int Quizzes = 380;
constexpr int Window = 20;
// Quizzes before the last window at which the next lesson of a chain is started: about the
// time its start-up takes (some 60 ms up to the end of its first quiz, three to four quizzes).
constexpr int StartUpLead = 4;

std::string LessonScript(int questions) {
  std::ostringstream script;
  script << "menu MQuestions\n";
  for (int quiz = 0; quiz < Quizzes; ++quiz) {
    const int line = quiz % Topics;
    script << "select ChTaskLB " << line << "\n"
           << "click OKBitBtn\n";
    for (int question = 0; question < questions; ++question) {
      script << "click OKBitBtn\n"
             << "click ForwBitBtn\n";
    }
    script << "expect window \"Результаты по теме\"\n"
           << "click OKBitBtn\n"
           << "select ChTaskLB " << line << "\n"
           << "click ClrBitBtn\n"
           << "click OKBitBtn\n";
  }
  script << "click CanBitBtn\n"
         << "expect window \"" << trivek::ProgramTitleUtf8 << "\"\n";
  return script.str();
}

// The processor time the whole process has used, in milliseconds: unlike the time on the
// clock it does not count the moments the other programs of a busy machine have the processor.
double ProcessorMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// A time as printed (in milliseconds to three places): each ratio printed is the quotient of
// the two figures printed before it.
double Printed(double ms) {
  return std::round(ms * 1000) / 1000;
}

void TellReady() {
  if (const char* file = std::getenv("LESSON_READY_FILE")) {
    if (std::FILE* ready = std::fopen(file, "w")) std::fclose(ready);
  }
}

// The moments a quiz's summary is shown, on the clock and in processor time.
class SummaryShowings : public QObject {
 public:
  SummaryShowings() { QCoreApplication::instance()->installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("TaskResForm")) {
      times.push_back(std::chrono::steady_clock::now());
      processor.push_back(ProcessorMs());
      // Under callgrind the instructions of the two windows go to dumps of their own (the 2nd
      // and the 4th), a count that a busy machine does not blur; outside valgrind these do
      // nothing.
      const std::size_t done = times.size();  // quizzes done
      if (done == 1) CALLGRIND_DUMP_STATS_AT("start-up and the first quiz");
      if (done == 1 + Window) CALLGRIND_DUMP_STATS_AT("first quizzes");
      if (done == Quizzes - Window) CALLGRIND_DUMP_STATS_AT("middle quizzes");
      if (done == Quizzes - Window - StartUpLead) TellReady();
      if (done == Quizzes) CALLGRIND_DUMP_STATS_AT("last quizzes");
      if (std::getenv("LESSON_TRACE")) {
        std::fprintf(stderr, "widgets %lld windows %lld children %lld\n",
                     static_cast<long long>(QApplication::allWidgets().size()),
                     static_cast<long long>(QGuiApplication::allWindows().size()),
                     static_cast<long long>(watched->findChildren<QObject*>().size()));
      }
    }
    return false;
  }

  std::vector<std::chrono::steady_clock::time_point> times;
  std::vector<double> processor;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: lesson-bench BANK\n");
    return 2;
  }
  const fs::path bank = fs::absolute(argv[1]);
  std::string folder = (fs::temp_directory_path() / "trivek-lesson-XXXXXX").string();
  if (!mkdtemp(folder.data())) return 2;
  std::error_code error;
  fs::copy_file(bank, fs::path(folder) / trivek::BankFileName, error);
  if (error) {
    std::fprintf(stderr, "lesson-bench: cannot copy %s\n", bank.c_str());
    return 2;
  }
  fs::current_path(folder);

  // Every topic holds as many questions as the first.
  int questions = 0;
  try {
    const trivek::BankFileBytes bytes = trivek::ReadBankFile(bank.string());
    trivek::RecordCounts counts{};
    if (trivek::ValidateBank(bytes, &counts).empty() && bytes[0] == Topics) questions = counts[1];
  } catch (const std::exception&) {
  }
  if (questions == 0) {
    std::fprintf(stderr, "lesson-bench: %s is no sound bank of 19 topics\n", bank.c_str());
    return 2;
  }
  trivek::ScriptParse script = trivek::ParseScript(LessonScript(questions));
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  int exitCode = 0;
  std::vector<double> quizMs;
  std::vector<double> quizProcessorMs;
  {
    trivek::Application application(argc, argv);
    trivek::SimulatedClock clock(trivek::MakeDateTime(2026, 1, 5, 9, 0, 0));
    trivek::TrivekApplication app(clock);
    std::ostringstream report;
    trivek::ScriptPlayer player(app, clock, std::move(script.Steps), {folder, folder}, report);
    SummaryShowings showings;
    player.Start();
    exitCode = player.Finish(app.Run());
    if (exitCode != 0) std::fputs(report.str().c_str(), stderr);
    for (std::size_t k = 1; k < showings.times.size(); ++k) {
      quizMs.push_back(
          std::chrono::duration<double, std::milli>(showings.times[k] - showings.times[k - 1])
              .count());
      quizProcessorMs.push_back(showings.processor[k] - showings.processor[k - 1]);
    }
  }
  fs::current_path(fs::temp_directory_path());
  fs::remove_all(folder, error);
  if (exitCode != 0 || quizMs.size() != static_cast<std::size_t>(Quizzes - 1)) {
    std::fprintf(stderr, "lesson-bench: the lesson did not run through (%zu quizzes)\n",
                 quizMs.size() + 1);
    return 1;
  }
  const double first = Printed(Median({quizMs.begin(), quizMs.begin() + Window}));
  const double last = Printed(Median({quizMs.end() - Window, quizMs.end()}));
  if (std::getenv("LESSON_TRACE")) {
    for (std::size_t k = 0; k < quizMs.size(); ++k) {
      std::printf("%.3f %.3f\n", quizMs[k], quizProcessorMs[k]);
    }
  }
  const double firstCpu =
      Printed(Median({quizProcessorMs.begin(), quizProcessorMs.begin() + Window}));
  const double lastCpu = Printed(Median({quizProcessorMs.end() - Window, quizProcessorMs.end()}));
  std::printf("question_time %.3f %.3f %.3f %.3f %.3f %.3f\n", first, last, last / first, firstCpu,
              lastCpu, lastCpu / firstCpu);
  return 0;
}
