// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz_test_support.h"

#include <unistd.h>

#include <fstream>
#include <stdexcept>

#include "core/1_base/cp1251.h"
#include "core/2_bank/bank_reader.h"
#include "core/2_bank/bank_writer.h"
#include "core/4_program/bank_commands.h"
#include "core/5_commands/quiz/question_screen.h"

namespace trivek::quiz_test {

namespace {

std::filesystem::path FreshBankPath() {
  static int counter = 0;
  return std::filesystem::temp_directory_path() /
         ("trivek_quiz_" + std::to_string(getpid()) + "_" + std::to_string(++counter) + ".DAT");
}

}  // namespace

std::string QuestionTag(int topic, int question) {
  return "T" + std::to_string(topic) + "Q" + std::to_string(question);
}

TestQuestion NumberedQuestion(int topic, int question) {
  const std::string tag = QuestionTag(topic, question);
  return {std::to_string(question) + ". " + tag,
          {tag + "A1", tag + "A2", tag + "A3", tag + "A4"},
          tag + "X"};
}

std::vector<std::uint8_t> BankBytes(const std::vector<std::string>& titles,
                                    const std::vector<std::vector<TestQuestion>>& topics) {
  GiftCourse course;
  for (std::size_t t = 0; t < topics.size(); ++t) {
    CourseTopic& topic = course.Topics.emplace_back();
    topic.Title.Text = titles[t];
    for (const TestQuestion& asked : topics[t]) {
      CourseQuestion& question = topic.Questions.emplace_back();
      question.Text.Text = asked.Text;
      question.Right.push_back({asked.Answers.front(), 0});
      for (std::size_t k = 1; k < asked.Answers.size(); ++k) {
        question.Wrong.push_back({asked.Answers[k], 0});
      }
      question.Explanation.Text = asked.Extended;
    }
  }
  std::vector<std::uint8_t> bytes;
  std::vector<SourceProblem> problems;
  if (!WriteBank(course, bytes, problems)) {
    throw std::invalid_argument("the bank writer refuses the test bank: " + problems.front().What);
  }
  return bytes;
}

QuizFixture::QuizFixture() : Program(Clock) {
  SetDefaultSettings(Program.Settings);
  Program.Persons = std::make_unique<LearnerRegister>();
  Program.Answers = std::make_unique<AnswerStore>();
}

QuizFixture::~QuizFixture() {
  if (!bankPath_.empty()) {
    std::error_code ignored;
    std::filesystem::remove(bankPath_, ignored);
  }
}

void QuizFixture::InstallBank(const std::vector<int>& counts) {
  std::vector<std::string> titles;
  std::vector<std::vector<TestQuestion>> topics;
  for (std::size_t t = 1; t <= counts.size(); ++t) {
    titles.push_back(W("Тема номер ") + std::to_string(t));
    topics.emplace_back();
    for (int q = 1; q <= counts[t - 1]; ++q) {
      topics.back().push_back(NumberedQuestion(static_cast<int>(t), q));
    }
  }
  InstallBank(titles, topics);
}

void QuizFixture::InstallBank(const std::vector<std::string>& titles,
                              const std::vector<std::vector<TestQuestion>>& topics) {
  const std::vector<std::uint8_t> bytes = BankBytes(titles, topics);
  if (bankPath_.empty()) bankPath_ = FreshBankPath();
  std::ofstream(bankPath_, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  Program.BankPath = bankPath_.string();
  titles_ = titles;
  ScanBank(Program);  // the table as the start-up scan leaves it
}

void QuizFixture::UseFinalControl() {
  Program.Settings.Quiz = QuizMode::FinalControl;
}

void QuizFixture::UseTrainer() {
  Program.Settings.Quiz = QuizMode::Trainer;
}

std::string QuizFixture::LineOf(int topic) const {
  return std::string(8, ' ') + titles_.at(static_cast<std::size_t>(topic - 1));
}

Action AnswerWith(int bankNumber, TimeSpan wait) {
  return {Action::Answer, bankNumber, wait};
}

Action Do(Action::ActionKind kind) {
  return {kind, 1, {}};
}

void FakeView::Script(std::vector<Action> actions) {
  actions_.assign(actions.begin(), actions.end());
}

QuestionAnswer FakeView::ShowQuestionScreen(const QuestionScreen& screen) {
  Screens.push_back(screen);
  PhasesShown.push_back(program_.QuizPhase);
  if (actions_.empty()) {
    RanOutOfScript = true;
    return {QuizCommand::None, selected_};
  }
  const Action action = actions_.front();
  actions_.pop_front();
  clock_.Advance(action.Wait);
  switch (action.Kind) {
    case Action::Answer: {
      const std::string wanted = TagOf(screen) + "A" + std::to_string(action.BankNumber);
      selected_ = -1;
      for (std::size_t i = 0; i < screen.Alternatives.size(); ++i) {
        if (screen.Alternatives[i] == wanted) selected_ = static_cast<int>(i);
      }
      if (selected_ < 0) throw std::logic_error("no alternative " + wanted + " on the screen");
      return {QuizCommand::Answer, selected_};
    }
    case Action::Forward:
      return {QuizCommand::Forward, selected_};
    case Action::Back:
      return {QuizCommand::Back, selected_};
    case Action::Cancel:
      return {QuizCommand::Cancel, selected_};
    case Action::Info:
      return {QuizCommand::Info, selected_};
    case Action::CloseBox:
      break;
  }
  return {QuizCommand::None, selected_};
}

std::string TagOf(const QuestionScreen& screen) {
  const std::size_t at = screen.QuestionText.find('T');
  if (at == std::string::npos) return {};
  return screen.QuestionText.substr(at);
}

std::string W(const char* utf8) {
  return Utf8ToCp1251(utf8);
}

}  // namespace trivek::quiz_test
