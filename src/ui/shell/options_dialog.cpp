// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/options_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/platform/dialog_buttons.h"
#include "ui/platform/text.h"

namespace trivek {

namespace {

QGroupBox* RadioGroup(QWidget* parent, const char* name, const QString& title, QRadioButton*& first,
                      const char* firstName, const QString& firstText, QRadioButton*& second,
                      const char* secondName, const QString& secondText) {
  auto* box = new QGroupBox(title, parent);
  box->setObjectName(name);
  first = new QRadioButton(firstText, box);
  first->setObjectName(firstName);
  second = new QRadioButton(secondText, box);
  second->setObjectName(secondName);
  auto* layout = new QVBoxLayout(box);
  layout->addWidget(first);
  layout->addWidget(second);
  return box;
}

QCheckBox* CheckBox(QWidget* parent, const char* name, const QString& text) {
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(name);
  return box;
}

QLineEdit* NumberEdit(QWidget* parent, const char* name, int maxLength) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setMaxLength(maxLength);
  edit->setFixedWidth(edit->fontMetrics().horizontalAdvance('0') * 3 + 16);
  return edit;
}

QLabel* Label(QWidget* parent, const char* name, const QString& text, QWidget* buddy) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setBuddy(buddy);
  return label;
}

}  // namespace

OptionsDialog::OptionsDialog(QWidget* parent) : BaseDialog(parent) {
  setObjectName("OptForm");
  setWindowTitle("Настройка");
  SetHelpContext(1);
  QFont design("Arial Cyr");
  design.setPixelSize(11);
  design.setBold(true);
  setFont(design);
}

void OptionsDialog::MakeControls() {
  if (GroupBox1) return;
  GroupBox1 = RadioGroup(this, "GroupBox1", "Режим обучения", RB11, "RB11", "Обучение в группе",
                         RB12, "RB12", "Индивидуальное");
  GroupBox2 = RadioGroup(this, "GroupBox2", "Режим контроля", RB21, "RB21", "Тренажер", RB22,
                         "RB22", "Итоговый контроль");
  OKBitBtn = MakeOkButton(*this);
  CanBitBtn = MakeCancelButton(*this);
  GroupBox3 = RadioGroup(this, "GroupBox3", "Списки обучаемых", RB31, "RB31", "По алфавиту", RB32,
                         "RB32", "По убыванию баллов");
  CBBeep = CheckBox(this, "CBBeep", "Звуковой сигнал");
  CBShScore = CheckBox(this, "CBShScore", "Показывать баллы ");
  CBSave = CheckBox(this, "CBSave", "Сохранить изменения");
  TimeEdit = NumberEdit(this, "TimeEdit", 1);
  TimeLabel = Label(this, "TimeLabel", "Время на ответ, мин. ", TimeEdit);
  QuestEdit = NumberEdit(this, "QuestEdit", 2);
  QuestLabel = Label(this, "QuestLabel", "Число вопросов", QuestEdit);
  connect(QuestEdit, &QLineEdit::textChanged, this, &OptionsDialog::QuestEditChange);

  auto* checks = new QVBoxLayout;
  checks->addStretch();
  for (QCheckBox* box : {CBBeep, CBShScore, CBSave}) checks->addWidget(box);
  checks->addStretch();

  auto* numbers = new QGridLayout;
  numbers->addWidget(TimeLabel, 0, 0);
  numbers->addWidget(TimeEdit, 0, 1);
  numbers->addWidget(QuestLabel, 1, 0);
  numbers->addWidget(QuestEdit, 1, 1);
  numbers->setColumnStretch(2, 1);

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(OKBitBtn);
  buttons->addWidget(CanBitBtn);
  buttons->addStretch();

  auto* grid = new QGridLayout(this);
  grid->setHorizontalSpacing(12);
  grid->addWidget(GroupBox1, 0, 0);
  grid->addWidget(GroupBox2, 0, 1);
  grid->addLayout(buttons, 0, 2, 2, 1);
  grid->addWidget(GroupBox3, 1, 0);
  grid->addLayout(checks, 1, 1);
  grid->addLayout(numbers, 2, 0, 1, 2);
  grid->setSizeConstraint(QLayout::SetFixedSize);
}

void OptionsDialog::setVisible(bool visible) {
  if (visible) MakeControls();
  BaseDialog::setVisible(visible);
}

void OptionsDialog::Load(const OptionsChoice& choice) {
  MakeControls();
  RB11->setChecked(choice.Mode == LearnerMode::Group);
  RB12->setChecked(choice.Mode == LearnerMode::Individual);
  RB21->setChecked(choice.Quiz == QuizMode::Trainer);
  RB22->setChecked(choice.Quiz == QuizMode::FinalControl);
  RB31->setChecked(choice.Order == ListOrder::ByName);
  RB32->setChecked(choice.Order == ListOrder::ByScore);
  CBBeep->setChecked(choice.Beep);
  CBShScore->setChecked(choice.ShowScore);
  CBSave->setChecked(choice.SaveChanges);
  TimeEdit->setText(Cp1251ToQString(choice.MinutesPerAnswer));
  QuestEdit->setText(Cp1251ToQString(choice.QuestionCount));
}

DialogResult OptionsDialog::ShowOptions(const OptionsChoice& shown) {
  Load(shown);
  return ShowModal();
}

OptionsChoice OptionsDialog::Choice() const {
  OptionsChoice choice;
  choice.Mode = RB11->isChecked() ? LearnerMode::Group : LearnerMode::Individual;
  choice.Quiz = RB22->isChecked() ? QuizMode::FinalControl : QuizMode::Trainer;
  choice.Order = RB32->isChecked() ? ListOrder::ByScore : ListOrder::ByName;
  choice.Beep = CBBeep->isChecked();
  choice.ShowScore = CBShScore->isChecked();
  choice.SaveChanges = CBSave->isChecked();
  choice.MinutesPerAnswer = QStringToCp1251(TimeEdit->text());
  choice.QuestionCount = QStringToCp1251(QuestEdit->text());
  return choice;
}

void OptionsDialog::FormShow() {
  (RB11->isChecked() ? RB11 : RB12)->setFocus();
}

void OptionsDialog::QuestEditChange() {
  if (auto replacement = QuestionCountReplacement(QStringToCp1251(QuestEdit->text()))) {
    QuestEdit->setText(Cp1251ToQString(*replacement));
  }
}

}  // namespace trivek
