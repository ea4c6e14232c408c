// lesson-bench BANK: one learner works through a bank of 19 topics of 20 questions in the
// trainer, one question per quiz (380 quizzes), played by the scenario runner against the real
// forms on the offscreen platform. A quiz runs from one showing of the topic chooser to the
// next: choose the topic, answer its next question, close the judgement. Prints the median time
// of the first 20 quizzes and of the last 20, and their ratio.
#include <stdlib.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/2_bank/bank_reader.h"
#include "ui/platform/application.h"
#include "ui/script/script_parser.h"
#include "ui/script/script_player.h"
#include "ui/script/simulated_clock.h"
#include "ui/shell/trivek_app.h"

namespace fs = std::filesystem;

namespace {

constexpr int Quizzes = trivek::MaxTopics * trivek::MaxQuestionsPerTopic;
constexpr int Window = 20;

std::string LessonScript() {
  std::ostringstream script;
  script << "menu MQuestions\n";
  for (int quiz = 0; quiz < Quizzes; ++quiz) {
    script << "select ChTaskLB " << quiz % trivek::MaxTopics << "\n"
           << "click OKBitBtn\n"
           << "click OKBitBtn\n"
           << "close\n";
  }
  script << "click CanBitBtn\n"
         << "expect window \"Тривек  2.2\"\n";
  return script.str();
}

// The moments the topic chooser is shown.
class TChooserShowings : public QObject {
 public:
  TChooserShowings() { QCoreApplication::instance()->installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("ChTaskForm")) {
      times.push_back(std::chrono::steady_clock::now());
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
};

double MedianMs(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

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

  trivek::TScriptParse script = trivek::ParseScript(LessonScript());
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  int exitCode = 0;
  std::vector<double> quizMs;
  {
    trivek::TApplication application(argc, argv);
    trivek::TSimulatedClock clock(trivek::MakeDateTime(2026, 1, 5, 9, 0, 0));
    trivek::TTrivekApp app(clock);
    std::ostringstream report;
    trivek::TScriptPlayer player(app, clock, std::move(script.Steps), {folder, folder}, report);
    TChooserShowings showings;
    player.Start();
    exitCode = player.Finish(app.Run());
    if (exitCode != 0) std::fputs(report.str().c_str(), stderr);
    for (std::size_t k = 1; k < showings.times.size(); ++k) {
      quizMs.push_back(
          std::chrono::duration<double, std::milli>(showings.times[k] - showings.times[k - 1])
              .count());
    }
  }
  fs::current_path(fs::temp_directory_path());
  fs::remove_all(folder, error);
  if (exitCode != 0 || quizMs.size() != static_cast<std::size_t>(Quizzes)) {
    std::fprintf(stderr, "lesson-bench: the lesson did not run through (%zu quizzes)\n",
                 quizMs.size());
    return 1;
  }
  const double first = MedianMs({quizMs.begin(), quizMs.begin() + Window});
  const double last = MedianMs({quizMs.end() - Window, quizMs.end()});
  if (std::getenv("LESSON_TRACE")) {
    for (double ms : quizMs) std::printf("%.3f\n", ms);
  }
  std::printf("question_time %.3f %.3f %.3f\n", first, last, last / first);
  return 0;
}
