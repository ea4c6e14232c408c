#include "ui/people/choice_form.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "ui/platform/bit_btn.h"

namespace trivek {

TChoiceForm::TChoiceForm(TTrivekApp& app, QWidget* parent) : TBaseDialog(parent) {
  (void)app;
  setObjectName("ChoiceForm");
  setWindowTitle("Выбор имени");
  auto* buttons = new QHBoxLayout(this);
  buttons->addWidget(MakeOkBitBtn(*this));
  buttons->addWidget(MakeCancelBitBtn(*this));
}

}  // namespace trivek
