#include "ui/people/choice_form.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "core/4_program/program.h"
#include "core/5_commands/people/choice.h"
#include "ui/people/del_pers_form.h"
#include "ui/platform/bit_btn.h"
#include "ui/platform/dialog_layout.h"
#include "ui/platform/fonts.h"
#include "ui/platform/glyphs.h"
#include "ui/platform/list_box.h"
#include "ui/platform/text.h"

namespace trivek {

namespace {

constexpr int ItemHeight = 16;
// Room for a 40-character name, or a name with its score column, in the fixed-pitch font.
constexpr int ListWidth = 440;
constexpr int ListHeight = ItemHeight * 12 + 4;

// Fixed pitch, so that the score column lines up.
QFont ListFont() {
  QFont font("Courier New Cyr");
  font.setPointSize(9);
  font.setBold(true);
  return font;
}

}  // namespace

TChoiceForm::TChoiceForm(TProgram& program, TDelPersForm& delPersForm, QWidget* parent)
    : TBaseDialog(parent), program_(program), delPersForm_(delPersForm) {
  setObjectName("ChoiceForm");
  setWindowTitle("Выбор имени");

  GroupBox1 = new QGroupBox(this);
  GroupBox1->setObjectName("GroupBox1");
  EntLabel = new QLabel(GroupBox1);
  EntLabel->setObjectName("EntLabel");
  NameListBox = new TListBox(GroupBox1);
  NameListBox->setObjectName("NameListBox");
  NameListBox->setUniformItemSizes(true);
  NameListBox->setFixedSize(ListWidth, ListHeight);
  EntLabel->setBuddy(NameListBox);
  connect(NameListBox, &TListBox::DblClick, this, &TChoiceForm::NameListBoxDblClick);

  auto* box = new QVBoxLayout(GroupBox1);
  box->addWidget(EntLabel);
  box->addWidget(NameListBox);

  OKBitBtn = MakeOkBitBtn(*this);
  CanBitBtn = MakeCancelBitBtn(*this);
  DelBitBtn = new QPushButton(Glyph(QStyle::SP_TrashIcon), "Удалить", this);
  DelBitBtn->setObjectName("DelBitBtn");
  DelBitBtn->setAutoDefault(false);
  connect(DelBitBtn, &QPushButton::clicked, this, &TChoiceForm::DelBitBtnClick);

  QHBoxLayout* buttons = ButtonRow({OKBitBtn, CanBitBtn, DelBitBtn});

  LayOutDialog(*this, {GroupBox1}, buttons);
}

void TChoiceForm::FormActivate() {
  NameListBox->clear();
  const TChoiceHeading heading = LoadChoiceLists(program_);
  DelBitBtn->setVisible(heading.DelBitBtnVisible);
  EntLabel->setText(Cp1251ToQString(heading.EntLabel));
  for (const std::string& line : program_.Choice.ChoiceLines) {
    auto* item = new QListWidgetItem(Cp1251ToQString(line), NameListBox);
    item->setSizeHint(QSize(0, ItemHeight));
  }
  if (NameListBox->count() > 0) NameListBox->setCurrentRow(0);
  NameListBox->setFocus();
  setFont(DialogFont());
  NameListBox->setFont(ListFont());
}

void TChoiceForm::FormClose(bool& allow) {
  (void)allow;
  ChoiceFormClose(program_, ModalResult(), SelectedLine());
}

void TChoiceForm::NameListBoxDblClick() {
  OKBitBtn->click();
}

void TChoiceForm::DelBitBtnClick() {
  // Without a selected line there is nobody to delete: the dialog stays as it is.
  if (trivek::DelBitBtnClick(program_, SelectedLine(), delPersForm_)) {
    done(mrCancel);
  }
}

int TChoiceForm::SelectedLine() const {
  const QList<QListWidgetItem*> selected = NameListBox->selectedItems();
  return selected.isEmpty() ? -1 : NameListBox->row(selected.front());
}

}  // namespace trivek
