// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/4_program/topic_status.h"

#include <bit>

#include "core/1_base/cp1251.h"
#include "core/2_bank/bank_reader.h"
#include "core/4_program/bank_commands.h"

namespace trivek {

namespace {

constexpr const char* BlitzLineTitleUtf8 = "БЛИЦ-ОПРОС по всем темам";

// A status is this part when any answer was given in the final control (else 0), plus 1 for
// an open topic or 2 for a finished one.
constexpr std::uint8_t ControlPart = 2;

std::uint8_t StatusOf(unsigned answered, unsigned questions, std::uint8_t controlPart) {
  if (answered == 0) return tsEmpty;
  return static_cast<std::uint8_t>(controlPart + (answered == questions ? 2 : 1));
}

void TallyBlitz(ProgramState& program, std::uint8_t& questions) {
  const BlitzCounters blitz = program.Persons->GetBlitz();
  questions = blitz.BlitzCount;
  program.Tally.TallyRight = blitz.BlitzRight;
  // A record claiming more right than answered counts no wrong answer rather than 255.
  program.Tally.TallyWrong = blitz.BlitzAnswered > blitz.BlitzRight
                                 ? static_cast<std::uint8_t>(blitz.BlitzAnswered - blitz.BlitzRight)
                                 : std::uint8_t{0};
  program.Tally.TallyBlitzCount = questions;
}

// Questions 1..questions as bits of a TopicAnswers (questions at most SummaryQuestions).
constexpr std::uint64_t CountedQuestions(unsigned questions) {
  return questions >= 63 ? ~std::uint64_t{1} : (std::uint64_t{1} << (questions + 1)) - 2;
}
static_assert(AnswerStore::SummaryQuestions == 63);

// Tallies the recorded answers of topic t; returns the final-control part of its status.
std::uint8_t TallyAnswers(ProgramState& program, int t, std::uint8_t questions, bool report,
                          const OutcomeSink& sink) {
  const std::int16_t learner = program.Persons->CurrentId();
  if (!(report && sink) && questions <= AnswerStore::SummaryQuestions) {
    // The store's summary of the topic: the same counts without a lookup per question.
    const TopicAnswers answers = program.Answers->Summary(learner, static_cast<std::uint8_t>(t));
    const std::uint64_t counted = CountedQuestions(questions);
    const std::uint64_t right = answers.Right & counted;
    const std::uint64_t wrong = answers.Answered & ~answers.Right & counted;
    program.Tally.TallyRight = static_cast<std::uint8_t>(program.Tally.TallyRight +
                                                         std::popcount(right));
    program.Tally.TallyWrong = static_cast<std::uint8_t>(program.Tally.TallyWrong +
                                                         std::popcount(wrong));
    return (answers.Control & counted) != 0 ? ControlPart : std::uint8_t{0};
  }
  std::uint8_t controlPart = 0;
  for (int q = 1; q <= questions; ++q) {
    std::int16_t code = program.Answers->GetResult(learner, static_cast<std::uint8_t>(t),
                                                   static_cast<std::uint8_t>(q));
    if (code >= FinalControlOffset) {
      controlPart = ControlPart;
      code = static_cast<std::int16_t>(code - FinalControlOffset);
    }
    int outcome = OutcomeNone;
    if (code == RightResult) {
      ++program.Tally.TallyRight;
      outcome = OutcomeRight;
    } else if (code != NoResult) {
      ++program.Tally.TallyWrong;
      outcome = OutcomeWrong;
    }
    if (report && sink) sink(t, q, outcome);
  }
  return controlPart;
}

}  // namespace

std::string StatusMark(std::uint8_t status, MarkStyle form) {
  const bool list = form == MarkStyle::List;
  const char* blank = list ? "  " : " ";
  std::string mark = "  ";
  if (status == tsTrainerOpen || status == tsTrainerDone) {
    mark += 'T';
  } else if (status == tsControlOpen || status == tsControlDone) {
    mark += 'K';
  } else {
    mark += blank;
  }
  mark += status == tsTrainerDone || status == tsControlDone ? "+" : blank;
  if (list) mark += "  ";
  return mark;
}

std::string TopicMark(const ProgramState& program, int t, MarkStyle form) {
  return StatusMark(program.Topics[t].Status, form);
}

void TallyTopic(ProgramState& program, int t, bool store, bool fill, const OutcomeSink& sink) {
  const int blitzEntry = program.Settings.TopicCount + 1;
  TopicEntry& entry = program.Topics[t];
  std::uint8_t questions = entry.QuestCount;
  std::uint8_t controlPart = 0;
  if (t == blitzEntry) {
    controlPart = ControlPart;
    TallyBlitz(program, questions);
  } else {
    controlPart = TallyAnswers(program, t, questions, store && fill, sink);
  }
  TallyCounters& tally = program.Tally;
  if (store) {
    entry.Status = StatusOf(unsigned{tally.TallyRight} + tally.TallyWrong, questions, controlPart);
  }
  if (fill && t != blitzEntry) {
    tally.TotalQuestions += questions;
    tally.TotalRight += tally.TallyRight;
    tally.TotalWrong += tally.TallyWrong;
  }
}

std::vector<std::string> ListTopics(ProgramState& program, bool fill) {
  std::vector<std::string> lines;
  TallyCounters& tally = program.Tally;
  const std::vector<std::string>& titles = RefreshTopicTitles(program);
  if (fill) {
    for (std::size_t k = 0; k < titles.size(); ++k) {
      const int topic = static_cast<int>(k) + 1;
      tally.TallyRight = 0;
      tally.TallyWrong = 0;
      TallyTopic(program, topic, true, false);
      lines.push_back(TopicMark(program, topic, MarkStyle::List) + titles[k]);
    }
  }
  tally.TallyRight = 0;
  tally.TallyWrong = 0;

  const int blitzEntry = program.Settings.TopicCount + 1;
  if (fill && program.Settings.Quiz == QuizMode::FinalControl && blitzEntry <= TopicTableSize) {
    program.Topics[blitzEntry].QuestCount = program.Settings.QuestionCount;
    TallyTopic(program, blitzEntry, true, false);
    lines.push_back(TopicMark(program, blitzEntry, MarkStyle::List) +
                    Utf8ToCp1251(BlitzLineTitleUtf8));
  }
  return lines;
}

}  // namespace trivek
