// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/results/class_results_dialog.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <set>

#include "core/1_base/cp1251.h"
#include "core/2_bank/bank_reader.h"
#include "core/4_program/bank_commands.h"
#include "ui/platform/dialog_buttons.h"
#include "ui/platform/fonts.h"
#include "ui/platform/text.h"
#include "ui/results/results_folder.h"
#include "ui/results/table_output.h"

namespace trivek {

namespace {

const QString AllGroups = QStringLiteral("Все группы");

std::vector<std::string> BankTitles(const ProgramState& program) {
  ProgramState reader(program.Clock, program.BankPath);
  std::vector<std::string> titles;
  try {
    ReadTopicHeaders(reader,
                     [&](int, const TopicHeader& header) { titles.push_back(header.TopicTitle); });
  } catch (const std::exception&) {
    // Without the bank the topics go by number only.
  }
  return titles;
}

}  // namespace

ClassResultsDialog::ClassResultsDialog(ProgramState& program, ResultsFolder* folder,
                                       QWidget* parent)
    : BaseDialog(parent), program_(program), folder_(folder) {
  setObjectName("ClassResForm");
  setWindowTitle("Результаты группы");
}

void ClassResultsDialog::MakeControls() {
  if (ClassGrid) return;
  GroupLB = new QListWidget(this);
  GroupLB->setObjectName("GroupLB");
  GroupLB->setFixedHeight(90);
  WholeClassCB = new QCheckBox("Весь класс", this);
  WholeClassCB->setObjectName("WholeClassCB");
  ByNameRB = new QRadioButton("По имени", this);
  ByNameRB->setObjectName("ByNameRB");
  ByScoreRB = new QRadioButton("По баллу", this);
  ByScoreRB->setObjectName("ByScoreRB");
  ByNameRB->setChecked(true);
  ClassGrid = new QTableWidget(this);
  ClassGrid->setObjectName("ClassGrid");
  ClassGrid->horizontalHeader()->hide();
  ClassGrid->verticalHeader()->hide();
  ClassGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ClassGrid->setSelectionMode(QAbstractItemView::NoSelection);
  ClassGrid->setFocusPolicy(Qt::NoFocus);
  ClassGrid->setWordWrap(false);
  ClassGrid->setTextElideMode(Qt::ElideNone);
  // The same fixed-pitch grid as the results tables.
  ClassGrid->setFont(FixedPitchFont());
  ClassGrid->verticalHeader()->setDefaultSectionSize(18);
  ClassGrid->setMinimumSize(720, 300);
  ProblemsLabel = new QLabel(this);
  ProblemsLabel->setObjectName("ProblemsLabel");
  ProblemsLabel->setWordWrap(true);

  PrintBtn = new QPushButton("Печать...", this);
  PrintBtn->setObjectName("PrintBtn");
  SaveBtn = new QPushButton("Сохранить...", this);
  SaveBtn->setObjectName("SaveBtn");
  // Enter keeps closing the table, as in the results tables.
  PrintBtn->setAutoDefault(false);
  SaveBtn->setAutoDefault(false);
  OKBitBtn = MakeOkButton(*this, "Закрыть");

  auto* options = new QHBoxLayout;
  options->addWidget(GroupLB, 1);
  auto* choices = new QVBoxLayout;
  choices->addWidget(ByNameRB);
  choices->addWidget(ByScoreRB);
  choices->addWidget(WholeClassCB);
  choices->addStretch();
  options->addLayout(choices);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(PrintBtn);
  buttons->addWidget(SaveBtn);
  buttons->addStretch();
  buttons->addWidget(OKBitBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(options);
  layout->addWidget(ClassGrid, 1);
  layout->addWidget(ProblemsLabel);
  layout->addLayout(buttons);

  connect(GroupLB, &QListWidget::currentRowChanged, this, [this] { Refill(); });
  connect(ByNameRB, &QRadioButton::toggled, this, [this] { Refill(); });
  connect(WholeClassCB, &QCheckBox::toggled, this, [this] { Refill(); });
  connect(PrintBtn, &QPushButton::clicked, this, [this] { Print(); });
  connect(SaveBtn, &QPushButton::clicked, this, [this] { Save(); });
}

void ClassResultsDialog::FormShow() {
  MakeControls();
  const QSignalBlocker blockList(GroupLB);
  const QSignalBlocker blockWhole(WholeClassCB);
  GroupLB->clear();
  GroupLB->addItem(AllGroups);
  // Every group once, letter case folded as the learner choice folds it.
  std::vector<std::string> groups;
  if (program_.Persons) {
    for (std::size_t i = 1; i < program_.Persons->Persons().size(); ++i) {
      const std::string& group = program_.Persons->Persons()[i].Group;
      bool seen = false;
      for (const std::string& g : groups) seen = seen || SameTextIgnoringCase(g, group);
      if (!seen) groups.push_back(group);
    }
  }
  std::sort(groups.begin(), groups.end(),
            [](const std::string& a, const std::string& b) { return CompareBytes(a, b) < 0; });
  for (const std::string& group : groups) GroupLB->addItem(Cp1251ToQString(group));
  GroupLB->setCurrentRow(0);
  WholeClassCB->setChecked(false);
  WholeClassCB->setEnabled(folder_ != nullptr);
  Refill();
}

std::optional<std::string> ClassResultsDialog::ChosenGroup() const {
  if (GroupLB->currentRow() <= 0) return std::nullopt;
  return QStringToCp1251(GroupLB->currentItem()->text());
}

void ClassResultsDialog::Refill() {
  const std::vector<std::string> titles = BankTitles(program_);
  ProblemsLabel->clear();
  if (folder_ && WholeClassCB->isChecked()) {
    ClassFilter filter;
    filter.Group = ChosenGroup();
    QStringList problems;
    table_ = folder_->WholeClass(filter, titles, problems);
    ProblemsLabel->setText(problems.join('\n'));
  } else {
    table_ = TableOfProgram(program_, titles, ChosenGroup());
  }
  SortClassTable(table_, ByScoreRB->isChecked() ? ClassOrder::ByScore : ClassOrder::ByName);

  const std::vector<QStringList> cells = ShownCells();
  ClassGrid->clear();
  ClassGrid->setRowCount(static_cast<int>(cells.size()));
  ClassGrid->setColumnCount(cells.empty() ? 0 : static_cast<int>(cells.front().size()));
  QFont bold = ClassGrid->font();
  bold.setBold(true);
  for (int r = 0; r < static_cast<int>(cells.size()); ++r) {
    const QStringList& row = cells[static_cast<std::size_t>(r)];
    for (int c = 0; c < row.size(); ++c) {
      auto* item = new QTableWidgetItem(row[c]);
      if (r == 0) {
        item->setFont(bold);
        item->setBackground(ClassGrid->palette().color(QPalette::Button));
      } else if (c >= 2) {
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      }
      ClassGrid->setItem(r, c, item);
    }
  }
  ClassGrid->resizeColumnsToContents();
}

std::vector<QStringList> ClassResultsDialog::Cells() const {
  std::vector<QStringList> rows;
  for (const auto& row : ClassTableCells(table_)) {
    QStringList& out = rows.emplace_back();
    for (const std::string& cell : row) out << Cp1251ToQString(cell);
  }
  return rows;
}

// On screen and on paper a topic takes one column, its mark beside its share ("T+ 0.80"), as
// the results tables put the mark beside the topic; the spreadsheet keeps them apart.
std::vector<QStringList> ClassResultsDialog::ShownCells() const {
  const std::vector<QStringList> cells = Cells();
  const auto topics = static_cast<int>(table_.Topics.size());
  std::vector<QStringList> rows;
  for (std::size_t r = 0; r < cells.size(); ++r) {
    const QStringList& row = cells[r];
    QStringList& out = rows.emplace_back();
    out << row.mid(0, 2);
    for (int t = 0; t < topics; ++t) {
      const QString& mark = row[2 + 2 * t];
      const QString& share = row[3 + 2 * t];
      if (r == 0) {
        out << mark;
      } else {
        out << (share.isEmpty() ? mark : (mark.leftJustified(2) + QLatin1Char(' ') + share));
      }
    }
    out << row.mid(2 + 2 * topics);
  }
  return rows;
}

void ClassResultsDialog::Print() {
  const OutputTable table{
      windowTitle(), QFileInfo(QString::fromStdString(program_.BankPath)).fileName(),
      GroupLB->currentItem() ? GroupLB->currentItem()->text() : AllGroups, Cells()};
  PrintTableWithPreview(this, table);
}

void ClassResultsDialog::Save() {
  const OutputTable table{
      windowTitle(), QFileInfo(QString::fromStdString(program_.BankPath)).fileName(),
      GroupLB->currentItem() ? GroupLB->currentItem()->text() : AllGroups, Cells()};
  SaveTableAs(this, table, QStringLiteral("class.xlsx"));
}

}  // namespace trivek
