// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/quiz/explanation_dialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/platform/dialog_buttons.h"
#include "ui/platform/dialog_layout.h"
#include "ui/platform/reading_memo.h"
#include "ui/platform/text.h"

namespace trivek {

ExplanationDialog::ExplanationDialog(QWidget* parent) : BaseDialog(parent) {
  setObjectName("ExtAnswForm");
  setWindowTitle("Развернутый ответ");

  Bevel1 = new QFrame(this);
  Bevel1->setObjectName("Bevel1");
  Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
  ExtAnswMemo = new QPlainTextEdit(Bevel1);
  ExtAnswMemo->setObjectName("ExtAnswMemo");
  ExtAnswMemo->setFrameStyle(QFrame::NoFrame);
  QWidget* memoHolder = MakeReadingMemo(*ExtAnswMemo, QSize(560, 260));
  auto* frame = new QVBoxLayout(Bevel1);
  frame->setContentsMargins(6, 6, 6, 6);
  frame->addWidget(memoHolder);

  OKBitBtn = MakeOkButton(*this);
  QHBoxLayout* buttons = ButtonRow({OKBitBtn});

  LayOutDialog(*this, {Bevel1}, buttons);
}

void ExplanationDialog::SetText(const std::string& text) {
  ExtAnswMemo->setPlainText(Cp1251ToQString(text));
}

void ExplanationDialog::FormShow() {
  OKBitBtn->setFocus();
}

}  // namespace trivek
