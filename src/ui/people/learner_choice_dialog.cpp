// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/people/learner_choice_dialog.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "core/4_program/program_state.h"
#include "core/5_commands/people/choice.h"
#include "ui/people/delete_learner_dialog.h"
#include "ui/platform/column_label.h"
#include "ui/platform/dialog_buttons.h"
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

// Where the score column begins in a text: after the last run of two blanks or more (a name of
// 30 bytes and more runs into its score and tells nothing); -1 without one.
qsizetype ScoreStart(const QString& text) {
  const qsizetype run = text.lastIndexOf(QStringLiteral("  "));
  if (run < 0) return -1;
  qsizetype start = run;
  while (start < text.size() && text[start] == ' ') ++start;
  return start < text.size() ? start : -1;
}

}  // namespace

LearnerChoiceDialog::LearnerChoiceDialog(ProgramState& program, DeleteLearnerDialog& delPersForm,
                                         QWidget* parent)
    : BaseDialog(parent), program_(program), delPersForm_(delPersForm) {
  setObjectName("ChoiceForm");
  setWindowTitle("Выбор имени");

  GroupBox1 = new QGroupBox(this);
  GroupBox1->setObjectName("GroupBox1");
  EntLabel = new ColumnLabel(GroupBox1);
  EntLabel->setObjectName("EntLabel");
  NameListBox = new ListBox(GroupBox1);
  NameListBox->setObjectName("NameListBox");
  NameListBox->setUniformItemSizes(true);
  NameListBox->setFixedSize(ListWidth, ListHeight);
  EntLabel->setBuddy(NameListBox);
  connect(NameListBox, &ListBox::DblClick, this, &LearnerChoiceDialog::NameListBoxDblClick);

  auto* box = new QVBoxLayout(GroupBox1);
  box->addWidget(EntLabel);
  box->addWidget(NameListBox);

  OKBitBtn = MakeOkButton(*this);
  CanBitBtn = MakeCancelButton(*this);
  DelBitBtn = new QPushButton(Glyph(QStyle::SP_TrashIcon), "Удалить", this);
  DelBitBtn->setObjectName("DelBitBtn");
  connect(DelBitBtn, &QPushButton::clicked, this, &LearnerChoiceDialog::DelBitBtnClick);

  QHBoxLayout* buttons = ButtonRow({OKBitBtn, CanBitBtn, DelBitBtn});

  LayOutDialog(*this, {GroupBox1}, buttons);
}

void LearnerChoiceDialog::FormActivate() {
  NameListBox->clear();
  const ChoiceHeading heading = LoadChoiceLists(program_);
  DelBitBtn->setVisible(heading.CanDelete);
  EntLabel->setText(Cp1251ToQString(heading.Text));
  for (const std::string& line : program_.Choice.ChoiceLines) {
    auto* item = new QListWidgetItem(Cp1251ToQString(line), NameListBox);
    item->setSizeHint(QSize(0, ItemHeight));
  }
  if (NameListBox->count() > 0) NameListBox->setCurrentRow(0);
  NameListBox->setFocus();
  setFont(DialogFont());
  // Fixed pitch, so that the score column lines up.
  NameListBox->setFont(FixedPitchFont());
  LineUpHeading();
}

// The heading's score title stands over the score column: the run of blanks before it is
// widened (or narrowed) to reach the column, whatever the two fonts are. Its text stays.
void LearnerChoiceDialog::LineUpHeading() {
  const qsizetype titleStart = ScoreStart(EntLabel->text());
  QString line;
  for (int k = 0; k < NameListBox->count() && line.isEmpty(); ++k) {
    if (ScoreStart(NameListBox->item(k)->text()) > 0) line = NameListBox->item(k)->text();
  }
  if (titleStart < 0 || line.isEmpty()) {
    EntLabel->SetColumn(-1, 0);
    return;
  }
  if (QLayout* own = layout()) own->activate();
  // The list draws its text inside the style's margin.
  const int textMargin =
      NameListBox->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, NameListBox) + 1;
  const int scoreX =
      NameListBox->viewport()->mapTo(this, QPoint(0, 0)).x() + textMargin +
      QFontMetrics(NameListBox->font()).horizontalAdvance(line.left(ScoreStart(line)));
  const QRect room = EntLabel->contentsRect();
  const int labelX = EntLabel->mapTo(this, QPoint(room.left() + EntLabel->margin(), 0)).x();
  EntLabel->SetColumn(titleStart, scoreX - labelX);
}

void LearnerChoiceDialog::FormClose(bool& allow) {
  (void)allow;
  TakeChosenLine(program_, ModalResult(), SelectedLine());
}

void LearnerChoiceDialog::NameListBoxDblClick() {
  OKBitBtn->click();
}

void LearnerChoiceDialog::DelBitBtnClick() {
  // Without a selected line there is nobody to delete: the dialog stays as it is.
  if (trivek::DeleteChosenLearner(program_, SelectedLine(), delPersForm_)) {
    done(mrCancel);
  }
}

int LearnerChoiceDialog::SelectedLine() const {
  const QList<QListWidgetItem*> selected = NameListBox->selectedItems();
  return selected.isEmpty() ? -1 : NameListBox->row(selected.front());
}

}  // namespace trivek
