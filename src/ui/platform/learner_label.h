// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

class QLabel;
class QWidget;

namespace trivek {

// The label that says whose work a window shows ("LearnerLabel"). Hidden while it has nothing
// to say, so that it takes no room then.
QLabel* MakeLearnerLabel(QWidget& parent);
// Shows `text` (Windows-1251), or hides the label when it is empty.
void ShowLearner(QLabel& label, const std::string& text);

}  // namespace trivek
