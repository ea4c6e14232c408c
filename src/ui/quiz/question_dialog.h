// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/5_commands/quiz/question_screen.h"
#include "core/5_commands/quiz/quiz_view.h"
#include "ui/platform/base_dialog.h"

class QFrame;
class QGroupBox;
class QLabel;
class QLayout;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace trivek {

class ListBox;
class ExplanationDialog;
class TopicSummaryDialog;

// The question screen. It renders the screen model the quiz driver fills for each question,
// and returns the command of the button that closed it with the selected answer; the driver
// applies it. It is also the driver's view for the warnings, the summary and the beep. A command
// that goes on with the quiz (answer, Forward, Back) leaves the window on screen for the next
// question, where it is shown anew (FormShow and all); a warning, the summary, Cancel, Info or
// the quiz's end take it away.
class QuestionDialog : public BaseDialog, public IQuizView {
  Q_OBJECT

 public:
  QuestionDialog(const IClock& clock, ExplanationDialog& extAnswForm,
                 TopicSummaryDialog& taskResForm, QWidget* parent);

  // IQuizView
  QuestionAnswer ShowQuestionScreen(const QuestionScreen& screen) override;
  void ShowWarning(const std::string& text) override;
  void ShowSummary(const std::vector<std::string>& lines) override;
  void Beep() override;
  void QuizEnded() override;

 protected:
  void FormShow() override;

 private:
  // The window's parts, top to bottom; each builder makes its controls and returns the part.
  QWidget* BuildCaption();
  QWidget* BuildQuestion();
  QWidget* BuildAlternatives();
  QLayout* BuildButtons();
  QWidget* BuildStatusLine();

  void Render(const QuestionScreen& screen);
  int SelectedAnswer() const;
  // Ends the modal run, leaving `command` for ShowQuestionScreen to return; an answer, Forward
  // and Back leave the window on screen for the next screen of the quiz.
  void CloseWith(QuizCommand command, DialogResult result);
  void OKBitBtnClick();
  void ForwBitBtnClick();
  void BackBitBtnClick();
  void CanBitBtnClick();
  void InfBitBtnClick();
  void AnswsLBDblClick();

  // The status line's clock, refreshed once a second while the screen is up.
  void RefreshClock();

  const IClock& clock_;
  RunningClock runningClock_;
  QTimer* clockTimer_;
  ExplanationDialog& extAnswForm_;
  TopicSummaryDialog& taskResForm_;
  QuestionButtons buttons_;
  QuizCommand command_ = QuizCommand::None;

  QFrame* Bevel1;
  QLabel* TaskLabel;
  QGroupBox* GroupBox1;
  QPlainTextEdit* QuestMemo;
  QGroupBox* GroupBox2;
  QLabel* Label1;
  ListBox* AnswsLB;
  QLabel* LabelA1;
  QLabel* LabelA2;
  QLabel* LabelRA1;
  QLabel* LabelRA2;
  QFrame* Bevel2;
  QPushButton* OKBitBtn;
  QPushButton* CanBitBtn;
  QPushButton* ForwBitBtn;
  QPushButton* BackBitBtn;
  QPushButton* InfBitBtn;
  QFrame* Panel1;
  QLabel* RegPanel;
  QLabel* QuestPanel;
  QLabel* EstPanel;
  QLabel* TimePanel;
};

}  // namespace trivek
