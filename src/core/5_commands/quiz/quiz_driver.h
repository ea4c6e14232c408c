// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "core/4_program/program_state.h"
#include "core/5_commands/quiz/quiz_view.h"

namespace trivek {

// Runs one quiz on the topic chooser's line `selectedLine` (0-based; -1 when the list has no
// selected line, and then nothing happens) whose text is `lineText` (Windows-1251, the status
// mark followed by the title). Answers of a topic quiz go to program.Answers as they are given;
// a blitz quiz stores only the learner's three blitz counters. Errors of the bank reader
// (CommandError, BankError) end the quiz and propagate; answers recorded before them stay.
// Whichever way it ends, the view's QuizEnded comes last.
void RunQuiz(ProgramState& program, IQuizView& view, int selectedLine, const std::string& lineText);

// The question screen's caption for a chooser line: "Тема " and the line from its seventh
// character on, the line first cut to 80 bytes and the whole again.
std::string TopicCaption(const std::string& lineText);

}  // namespace trivek
