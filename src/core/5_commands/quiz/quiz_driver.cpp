// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/5_commands/quiz/quiz_driver.h"

#include <algorithm>
#include <utility>

#include "core/1_base/cp1251.h"
#include "core/2_bank/bank_reader.h"
#include "core/3_rules/quiz_run.h"
#include "core/4_program/bank_commands.h"
#include "core/4_program/topic_status.h"
#include "core/5_commands/quiz/picking.h"
#include "core/5_commands/quiz/question_screen.h"
#include "core/5_commands/quiz/topic_summary.h"

namespace trivek {

namespace {

constexpr std::size_t CaptionLimit = 80;
constexpr std::size_t LineMarkLength = 6;

std::uint8_t Byte(int value) {
  return static_cast<std::uint8_t>(value);
}

bool IsReview(QuizPhase phase) {
  return phase == QuizPhase::BackReview || phase == QuizPhase::ForwardReview;
}

class QuizDriver {
 public:
  QuizDriver(ProgramState& program, IQuizView& view)
      : program_(program),
        view_(view),
        finalControl_(program.Settings.Quiz == QuizMode::FinalControl) {}

  void Run(int selectedLine, const std::string& lineText);

 private:
  // After a screen closed: the same question again (its judgement, or after the explanation),
  // the next pass of the question loop, or the end of the quiz.
  enum class AfterScreen { ShowAgain, NextPass, QuizOver };

  bool Start(int selectedLine, const std::string& lineText);
  bool Refused() const;
  std::uint8_t QuizSize() const;
  void ChooseQuestion();
  void LoadBlitzQuestion();
  void ReadCurrentQuestion();
  void PlaceRightAnswer();
  AfterScreen ScreenLoop();
  QuestionAnswer ShowScreen();
  AfterScreen FollowCommand(int selectedLine);
  bool TakeAnswer(int selectedLine);
  void GoBack();
  void StoreBlitzCounters(int answered);
  void EndQuiz();

  ProgramState& program_;
  IQuizView& view_;
  const bool finalControl_;
  QuizRun run_;
};

void QuizDriver::Run(int selectedLine, const std::string& lineText) {
  if (!Start(selectedLine, lineText)) return;
  do {
    run_.Step = Byte(run_.Step + 1);
    if (!finalControl_) {
      run_.QuestionNumber = Byte(run_.QuestionNumber + 1);
      run_.Result = program_.Answers->GetResult(run_.LearnerId, run_.Topic, run_.QuestionNumber);
      if (run_.Result != NoResult && program_.QuizPhase == QuizPhase::Question) {
        // Answered in an earlier quiz: the quiz resumes after it.
        if (IsRightResult(run_.Result)) run_.RightCount = Byte(run_.RightCount + 1);
        run_.LastAnswered = run_.QuestionNumber;
        continue;
      }
    } else {
      ChooseQuestion();
    }
    ReadCurrentQuestion();
    if (!IsReview(program_.QuizPhase)) PlaceRightAnswer();
    if (ScreenLoop() == AfterScreen::QuizOver) return;
  } while (run_.Step < run_.Total);
  EndQuiz();
}

bool QuizDriver::Start(int selectedLine, const std::string& lineText) {
  if (selectedLine < 0) return false;
  const int topicCount = program_.Settings.TopicCount;
  const int topic = selectedLine + 1;
  if (topic > topicCount + 1 || topic > TopicTableSize) return false;
  run_.Topic = Byte(topic);
  run_.IsBlitz = topic == topicCount + 1;
  // The blitz line exists only in the final control, and needs questions to draw from.
  if (run_.IsBlitz && (!finalControl_ || BankQuestionCount(program_) == 0)) return false;
  if (Refused()) {
    view_.ShowWarning(Utf8ToCp1251("Необходимо очистить результаты предыдущего опроса по теме"));
    return false;
  }
  if (!run_.IsBlitz) run_.TopicData = LoadTopic(program_, run_.Topic);
  run_.Total = QuizSize();
  run_.Caption = run_.IsBlitz ? Utf8ToCp1251("БЛИЦ-ОПРОС по всем темам") : TopicCaption(lineText);
  if (!run_.IsBlitz) IndexQuestions(run_.TopicData, run_.Total, run_.Starts);
  if (finalControl_) {
    run_.TimeLimit = std::chrono::minutes(program_.Settings.MinutesPerAnswer * run_.Total);
  }
  run_.LearnerId = program_.Persons->CurrentId();
  run_.StartTime = program_.Clock.Now();
  program_.QuizPhase = QuizPhase::Question;
  return true;
}

bool QuizDriver::Refused() const {
  const std::uint8_t status = program_.Topics[run_.Topic].Status;
  // The final control wants a clean topic; the trainer may not continue an open final control.
  if (finalControl_) return status >= tsTrainerOpen && status <= tsControlDone;
  return status == tsControlOpen;
}

std::uint8_t QuizDriver::QuizSize() const {
  int size = std::min<int>(program_.Topics[run_.Topic].QuestCount, MaxQuizQuestions);
  // More blitz questions than the bank holds could never all be new.
  if (run_.IsBlitz) size = std::min(size, BankQuestionCount(program_));
  return Byte(size);
}

void QuizDriver::ChooseQuestion() {
  if (run_.IsBlitz) {
    LoadBlitzQuestion();
  } else {
    run_.QuestionNumber = PickQuestion(program_, run_.Total, run_.UsedQuestions);
  }
}

void QuizDriver::LoadBlitzQuestion() {
  const BlitzPick pick = PickBlitzQuestion(program_, run_.Step, run_.BlitzPicks);
  run_.TopicData = LoadTopic(program_, pick.Topic);
  const int count = std::min<int>(program_.Topics[pick.Topic].QuestCount, MaxQuestionsPerTopic);
  IndexQuestions(run_.TopicData, count, run_.Starts);
  run_.QuestionNumber = pick.Question;
}

void QuizDriver::ReadCurrentQuestion() {
  std::int32_t position =
      run_.Starts[std::min<std::size_t>(run_.QuestionNumber, MaxQuestionsPerTopic)];
  run_.CurrentQuestion.emplace();
  ReadQuestion(run_.TopicData, position, *run_.CurrentQuestion);
}

void QuizDriver::PlaceRightAnswer() {
  run_.RightPosition = Byte(RandomStep(program_, AlternativeCount) - 1);
  auto& answers = run_.CurrentQuestion->Alternatives;
  if (run_.RightPosition < answers.size()) std::swap(answers[0], answers[run_.RightPosition]);
}

QuizDriver::AfterScreen QuizDriver::ScreenLoop() {
  AfterScreen next = AfterScreen::ShowAgain;
  while (next == AfterScreen::ShowAgain) next = FollowCommand(ShowScreen().SelectedLine);
  return next;
}

// Shows the current question and applies the command the screen closed with.
QuestionAnswer QuizDriver::ShowScreen() {
  const QuestionScreen screen =
      IsReview(program_.QuizPhase)
          ? PrepareQuestionScreen(program_, run_, 0, run_.Result - 1)
          : PrepareQuestionScreen(program_, run_, run_.RightPosition, run_.Chosen);
  question_screen::StartScreen(program_);
  const QuestionAnswer answer = view_.ShowQuestionScreen(screen);
  question_screen::Apply(program_, answer.Command);
  return answer;
}

QuizDriver::AfterScreen QuizDriver::FollowCommand(int selectedLine) {
  switch (program_.QuizCommand) {
    case QuizCommand::Answer:
      if (!TakeAnswer(selectedLine)) return AfterScreen::QuizOver;
      if (!finalControl_) return AfterScreen::ShowAgain;  // the trainer shows the judgement
      run_.CurrentQuestion.reset();
      return AfterScreen::NextPass;
    case QuizCommand::Forward:
      run_.CurrentQuestion.reset();
      program_.QuizPhase =
          run_.QuestionNumber < run_.LastAnswered ? QuizPhase::ForwardReview : QuizPhase::Question;
      return AfterScreen::NextPass;
    case QuizCommand::Back:
      if (finalControl_) return AfterScreen::ShowAgain;  // the final control never goes back
      GoBack();
      return AfterScreen::NextPass;
    case QuizCommand::Cancel:
      run_.CurrentQuestion.reset();
      run_.TopicData = {};
      if (run_.IsBlitz) StoreBlitzCounters(run_.Step - 1);
      return AfterScreen::QuizOver;
    case QuizCommand::Info:
      program_.QuizPhase = QuizPhase::Answer;
      return AfterScreen::ShowAgain;
    case QuizCommand::None:  // never: closing without a button cancels
      break;
  }
  return AfterScreen::ShowAgain;
}

// False when the time ran out: the late answer is not taken and the quiz is over.
bool QuizDriver::TakeAnswer(int selectedLine) {
  if (finalControl_ && program_.Clock.Now() - run_.StartTime > run_.TimeLimit) {
    view_.ShowWarning(Utf8ToCp1251("Время на ответы по теме истекло"));
    ShowSummary(program_, run_, view_, run_.Step - 1, false);
    run_.CurrentQuestion.reset();
    run_.TopicData = {};
    return false;
  }
  run_.Chosen = Byte(selectedLine >= 0 && selectedLine < AlternativeCount ? selectedLine : 0);
  run_.Result = JudgeAnswer(run_.RightPosition, run_.Chosen, program_.Settings.Quiz);
  if (run_.Chosen == run_.RightPosition) {
    run_.RightCount = Byte(run_.RightCount + 1);
  } else if (program_.Settings.Beep && !finalControl_) {
    view_.Beep();
  }
  if (!run_.IsBlitz) {
    program_.Answers->Add(run_.LearnerId, run_.Topic, run_.QuestionNumber, run_.Result);
  }
  if (!finalControl_) run_.LastAnswered = run_.QuestionNumber;
  return true;
}

void QuizDriver::GoBack() {
  run_.CurrentQuestion.reset();
  program_.QuizPhase = QuizPhase::BackReview;
  // The next pass adds one again. On the first question, which offers no Back, a stray Back
  // shows that question once more as a review instead of leaving the topic's range.
  const int back = run_.QuestionNumber >= 2 ? 2 : run_.QuestionNumber;
  run_.QuestionNumber = Byte(run_.QuestionNumber - back);
  run_.Step = Byte(run_.Step - back);
}

void QuizDriver::StoreBlitzCounters(int answered) {
  program_.Persons->UpdateScores(0, run_.Total, Byte(answered), run_.RightCount, true);
}

void QuizDriver::EndQuiz() {
  if (run_.IsBlitz) StoreBlitzCounters(run_.Step);
  run_.TopicData = {};
  ShowSummary(program_, run_, view_, run_.Total, true);
}

}  // namespace

std::string TopicCaption(const std::string& lineText) {
  const std::string line = CutBytes(lineText, CaptionLimit);
  const std::string title = line.size() > LineMarkLength ? line.substr(LineMarkLength) : "";
  return CutBytes(Utf8ToCp1251("Тема ") + title, CaptionLimit);
}

void RunQuiz(ProgramState& program, IQuizView& view, int selectedLine,
             const std::string& lineText) {
  // Told on every way out, the throw of a bank error included.
  struct QuizEnd {
    IQuizView& view;
    ~QuizEnd() { view.QuizEnded(); }
  } end{view};
  QuizDriver(program, view).Run(selectedLine, lineText);
}

}  // namespace trivek
