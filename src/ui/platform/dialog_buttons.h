// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <initializer_list>

class QHBoxLayout;
class QPushButton;

namespace trivek {

class BaseDialog;

// The class library's bitmap buttons of the OK and Cancel kinds: a glyph, the caption, and a
// click that ends the dialog with mrOk or mrCancel. The OK kind is the default button.
QPushButton* MakeOkButton(BaseDialog& dialog, const QString& caption = QStringLiteral("OK"));
QPushButton* MakeCancelButton(BaseDialog& dialog,
                              const QString& caption = QStringLiteral("Отмена"));

// A row of dialog buttons at the right, each wide enough for its glyph and caption.
QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons);

}  // namespace trivek
