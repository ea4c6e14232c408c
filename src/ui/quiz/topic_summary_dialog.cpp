// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/quiz/topic_summary_dialog.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>

#include "ui/platform/dialog_buttons.h"
#include "ui/platform/dialog_layout.h"
#include "ui/platform/text.h"

namespace trivek {

namespace {

constexpr int MemoWidth = 380;
constexpr int MemoLines = 12;

}  // namespace

TopicSummaryDialog::TopicSummaryDialog(QWidget* parent) : BaseDialog(parent) {
  setObjectName("TaskResForm");
  setWindowTitle("Результаты по теме");

  TaskResMemo = new QPlainTextEdit(this);
  TaskResMemo->setObjectName("TaskResMemo");
  TaskResMemo->setReadOnly(true);
  TaskResMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
  TaskResMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  TaskResMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  OKBitBtn = MakeOkButton(*this);
  QHBoxLayout* buttons = ButtonRow({OKBitBtn});

  LayOutDialog(*this, {TaskResMemo}, buttons);
}

void TopicSummaryDialog::SetLines(const std::vector<std::string>& lines) {
  QStringList text;
  for (const std::string& line : lines) text << Cp1251ToQString(line);
  TaskResMemo->setPlainText(text.join('\n'));
}

void TopicSummaryDialog::FormShow() {
  // Twelve lines of the dialog font fit without scrolling.
  const int lineHeight = TaskResMemo->fontMetrics().lineSpacing();
  TaskResMemo->setFixedSize(MemoWidth, lineHeight * MemoLines + 2 * TaskResMemo->frameWidth() + 12);
  OKBitBtn->setFocus();
}

}  // namespace trivek
