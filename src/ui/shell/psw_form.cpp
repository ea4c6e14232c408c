#include "ui/shell/psw_form.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "ui/platform/bit_btn.h"

namespace trivek {

TPswForm::TPswForm(TTrivekApp& app, QWidget* parent) : TBaseDialog(parent) {
  (void)app;
  setObjectName("PswForm");
  setWindowTitle("Ввод нового пароля");
  auto* buttons = new QHBoxLayout(this);
  buttons->addWidget(MakeOkBitBtn(*this));
  buttons->addWidget(MakeCancelBitBtn(*this));
}

}  // namespace trivek
