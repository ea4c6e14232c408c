// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/5_commands/quiz/topic_summary.h"

#include "core/1_base/cp1251.h"
#include "core/5_commands/quiz/question_screen.h"

namespace trivek {

std::vector<std::string> SummaryLines(const ProgramState& program, const QuizRun& run, int count,
                                      bool completed) {
  const auto text = [](const char* utf8) { return Utf8ToCp1251(utf8); };
  const std::string blank = "  ";
  const int average = RoundedPercent(run.RightCount, count);
  const TimeSpan elapsed = program.Clock.Now() - run.StartTime;
  const bool trainer = program.Settings.Quiz == QuizMode::Trainer;
  return {
      blank,
      text("  Номер темы  ") + FormatNumber(run.Topic, false),
      text("  Режим  ") + text(trainer ? "Тренажер" : "Итоговый контроль"),
      text("  Количество вопросов  ") + FormatNumber(run.Total, false),
      blank,
      text("  Количество ответов  ") + FormatNumber(count, false),
      text("  Количество правильных ответов  ") + FormatNumber(run.RightCount, false),
      text("  Средний балл  ") + FormatNumber(average, true),
      text("  Время работы  ") + TimeText(elapsed),
      blank,
      text(completed ? "             Опрос по теме завершен"
                     : "             Не все вопросы пройдены"),
      blank,
  };
}

void ShowSummary(const ProgramState& program, const QuizRun& run, IQuizView& view, int count,
                 bool completed) {
  view.ShowSummary(SummaryLines(program, run, count, completed));
}

}  // namespace trivek
