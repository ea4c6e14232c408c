// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/dialog_layout.h"

#include <QVBoxLayout>
#include <QWidget>

namespace trivek {

void LayOutDialog(QWidget& dialog, std::initializer_list<QWidget*> parts, QLayout* buttons) {
  auto* layout = new QVBoxLayout(&dialog);
  for (QWidget* part : parts) layout->addWidget(part);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace trivek
