// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/learner_label.h"

#include <QLabel>

#include "ui/platform/text.h"

namespace trivek {

QLabel* MakeLearnerLabel(QWidget& parent) {
  auto* label = new QLabel(&parent);
  label->setObjectName("LearnerLabel");
  label->setTextFormat(Qt::PlainText);  // a learner's name is never markup
  label->hide();
  return label;
}

void ShowLearner(QLabel& label, const std::string& text) {
  label.setText(Cp1251ToQString(text));
  label.setVisible(!text.empty());
}

}  // namespace trivek
