// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/dialog_buttons.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>

#include "ui/platform/base_dialog.h"
#include "ui/platform/glyphs.h"

namespace trivek {

namespace {

QPushButton* MakeBitBtn(BaseDialog& dialog, const QString& name, const QString& caption,
                        QStyle::StandardPixmap glyph, int result) {
  auto* button = new QPushButton(Glyph(glyph), caption, &dialog);
  button->setObjectName(name);
  QObject::connect(button, &QPushButton::clicked, &dialog,
                   [&dialog, result] { dialog.done(result); });
  return button;
}

}  // namespace

QPushButton* MakeOkButton(BaseDialog& dialog, const QString& caption) {
  QPushButton* button = MakeBitBtn(dialog, "OKBitBtn", caption, QStyle::SP_DialogOkButton, mrOk);
  button->setDefault(true);
  return button;
}

QPushButton* MakeCancelButton(BaseDialog& dialog, const QString& caption) {
  return MakeBitBtn(dialog, "CanBitBtn", caption, QStyle::SP_DialogCancelButton, mrCancel);
}

QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  for (QPushButton* button : buttons) {
    button->setMinimumWidth(96);
    row->addWidget(button);
  }
  return row;
}

}  // namespace trivek
