#include "ui/quiz/task_res_form.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "ui/platform/bit_btn.h"

namespace trivek {

TTaskResForm::TTaskResForm(TTrivekApp& app, QWidget* parent) : TBaseDialog(parent) {
  (void)app;
  setObjectName("TaskResForm");
  setWindowTitle("Результаты по теме");
  auto* buttons = new QHBoxLayout(this);
  buttons->addWidget(MakeOkBitBtn(*this));
  buttons->addWidget(MakeCancelBitBtn(*this));
}

}  // namespace trivek
