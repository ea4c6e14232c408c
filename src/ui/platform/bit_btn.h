#pragma once

#include <QString>

class QPushButton;

namespace trivek {

class TBaseDialog;

// The class library's bitmap buttons of the OK and Cancel kinds: a glyph, the caption, and a
// click that ends the dialog with mrOk or mrCancel. The OK kind is the default button.
QPushButton* MakeOkBitBtn(TBaseDialog& dialog, const QString& caption = QStringLiteral("OK"));
QPushButton* MakeCancelBitBtn(TBaseDialog& dialog,
                              const QString& caption = QStringLiteral("Отмена"));

}  // namespace trivek
