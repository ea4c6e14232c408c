// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/1_base/score.h"
#include "core/3_rules/quiz_run.h"
#include "core/4_program/program.h"

namespace trivek {

// Font colours of the judgement label as 0xRRGGBB, ready for the screen (QColor::fromRgb).
// The wrong-answer red is what Windows writes as 0x0000FF in its blue-green-red order.
inline constexpr std::uint32_t RightAnswerColor = 0x008000;
inline constexpr std::uint32_t WrongAnswerColor = 0xFF0000;

// The control that takes the focus when the question screen is shown.
enum class TQuestFocus { AnswsLB, ForwBitBtn };

// Enabled buttons and focus of TQuestForm when it is shown.
struct TQuestButtons {
  bool OKBitBtn = true;
  bool CanBitBtn = true;
  bool ForwBitBtn = false;
  bool BackBitBtn = false;
  bool InfBitBtn = false;
  TQuestFocus Focus = TQuestFocus::AnswsLB;
  bool SelectFirstAnswer = true;  // AnswsLB selects its first item
};

// Everything TQuestForm and TExtAnswForm show for one question; texts are Windows-1251.
// The forms only render it: hidden controls keep whatever text they are given here.
struct TQuestionScreen {
  std::string TaskLabel;
  std::string QuestMemo;
  std::vector<std::string> AnswsLB;  // the four alternatives in list order
  std::string ExtAnswMemo;           // for TExtAnswForm

  bool AnswsLBVisible = true;
  bool Label1Visible = true;
  bool LabelA1Visible = false;
  bool LabelA2Visible = false;
  bool LabelRA1Visible = false;
  bool LabelRA2Visible = false;
  std::string LabelA1;  // the judgement
  std::uint32_t LabelA1Color = RightAnswerColor;
  std::string LabelA2;  // the chosen alternative
  std::string LabelRA1;
  std::string LabelRA2;  // the right alternative

  std::string RegPanel;
  std::string QuestPanel;
  std::string EstPanel;
  std::string TimePanel;

  TQuestButtons Buttons;  // as FormShow sets them
};

// Fills the question screen for the question of `run` (CurQuest must be present). In a blitz
// quiz the number prefix of CurQuest's text is blanked in place. rightPos and chosen are list
// positions; one outside 0..3 shows an empty text.
TQuestionScreen ShowQuestion(TProgram& program, TQuizRun& run, int rightPos, int chosen);

// The button table of FormShow for the current mode and QuizPhase.
TQuestButtons QuestFormButtons(const TProgram& program, const TQuizRun& run);

// The event handlers of TQuestForm, acting on TProgram::QuizCommand and QuizPhase. The quiz
// driver runs them for the command the form closed with (Apply); FormClose runs on every
// closing.
namespace quest_form {

void FormShow(TProgram& program);  // QuizCommand := None
void OKBitBtnClick(TProgram& program);
void ForwBitBtnClick(TProgram& program);
void BackBitBtnClick(TProgram& program);
void CanBitBtnClick(TProgram& program);
// Call after TExtAnswForm (showing ExtAnswMemo) has been closed.
void InfBitBtnClick(TProgram& program);
void FormClose(TProgram& program);
void AnswsLBDblClick(TProgram& program);  // as OKBitBtnClick

// The closing of the form with `command`: the handler of its button (none for None), then
// FormClose.
void Apply(TProgram& program, TQuizCommand command);

}  // namespace quest_form

}  // namespace trivek
