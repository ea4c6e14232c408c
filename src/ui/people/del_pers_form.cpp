#include "ui/people/del_pers_form.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "ui/platform/bit_btn.h"

namespace trivek {

TDelPersForm::TDelPersForm(TTrivekApp& app, QWidget* parent) : TBaseDialog(parent) {
  (void)app;
  setObjectName("DelPersForm");
  setWindowTitle("Удаление");
  auto* buttons = new QHBoxLayout(this);
  buttons->addWidget(MakeOkBitBtn(*this));
  buttons->addWidget(MakeCancelBitBtn(*this));
}

}  // namespace trivek
