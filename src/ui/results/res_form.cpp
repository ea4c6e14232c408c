#include "ui/results/res_form.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "ui/platform/bit_btn.h"

namespace trivek {

TResForm::TResForm(TTrivekApp& app, QWidget* parent) : TBaseDialog(parent) {
  (void)app;
  setObjectName("ResForm");
  setWindowTitle("Результаты опроса");
  auto* buttons = new QHBoxLayout(this);
  buttons->addWidget(MakeOkBitBtn(*this));
  buttons->addWidget(MakeCancelBitBtn(*this));
}

}  // namespace trivek
