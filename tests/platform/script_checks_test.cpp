// SPDX-License-Identifier: GPL-3.0-or-later
// The layout checks of trivek-script: each one finds the fault it is there for, and holds when
// the fault is mended.
#include "ui/script/script_checks.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/platform/column_label.h"
#include "ui/platform/reading_memo.h"

namespace trivek {
namespace {

QString Lines(int count) {
  QStringList lines;
  for (int k = 1; k <= count; ++k) lines << QString("line %1").arg(k);
  return lines.join('\n');
}

TEST(WholeTextProblem, ALabelCutOrShowingMarkup) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* cut = new QLabel("Иванова-Сидоренко Александра Викторовна", &window);
  cut->setFixedWidth(60);
  auto* whole = new QLabel("Иванова-Сидоренко Александра Викторовна", &window);
  auto* markup = new QLabel("<b>Петров</b>", &window);
  auto* plain = new QLabel("<b>Петров</b>", &window);
  plain->setTextFormat(Qt::PlainText);
  auto* wrapped = new QLabel(Lines(1) + " word word word word word word word word word", &window);
  wrapped->setWordWrap(true);
  wrapped->setFixedSize(60, 20);
  for (QWidget* w :
       {static_cast<QWidget*>(cut), static_cast<QWidget*>(whole), static_cast<QWidget*>(markup),
        static_cast<QWidget*>(plain), static_cast<QWidget*>(wrapped)}) {
    layout->addWidget(w);
  }
  window.show();
  EXPECT_NE(WholeTextProblem(*cut), "");
  EXPECT_EQ(WholeTextProblem(*whole), "");
  EXPECT_NE(WholeTextProblem(*markup), "");
  EXPECT_EQ(WholeTextProblem(*plain), "");
  EXPECT_NE(WholeTextProblem(*wrapped), "");
}

TEST(WholeTextProblem, AMemoThatCannotBeScrolledToItsEnd) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* disabled = new QPlainTextEdit(Lines(25), &window);
  disabled->setEnabled(false);
  disabled->setFixedSize(300, 80);
  auto* noBar = new QPlainTextEdit(Lines(25), &window);
  noBar->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  noBar->setFixedSize(300, 80);
  auto* scrolls = new QPlainTextEdit(Lines(25), &window);
  scrolls->setFixedSize(300, 80);
  auto* reading = new QPlainTextEdit(Lines(25), &window);
  auto* shortText = new QPlainTextEdit(Lines(2), &window);
  shortText->setEnabled(false);
  shortText->setFixedSize(300, 80);
  layout->addWidget(disabled);
  layout->addWidget(noBar);
  layout->addWidget(scrolls);
  layout->addWidget(MakeReadingMemo(*reading, QSize(300, 80)));
  layout->addWidget(shortText);
  window.show();
  QApplication::processEvents();
  EXPECT_NE(WholeTextProblem(*disabled), "");
  EXPECT_NE(WholeTextProblem(*noBar), "");
  EXPECT_EQ(WholeTextProblem(*scrolls), "");
  EXPECT_EQ(WholeTextProblem(*reading), "") << "disabled, with the scroll bar beside it";
  EXPECT_FALSE(reading->isEnabled());
  EXPECT_EQ(WholeTextProblem(*shortText), "");
}

TEST(WholeTextProblem, AListLineWiderThanTheList) {
  QListWidget list;
  list.addItems({"short", QString(80, 'W')});
  list.setFixedSize(200, 100);
  list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list.show();
  EXPECT_NE(WholeTextProblem(list), "");
  list.setFixedSize(1200, 100);
  QApplication::processEvents();
  EXPECT_EQ(WholeTextProblem(list), "");
}

TEST(RowsShownWhole, RowsCutByTheEdgeOrHiddenDoNotCount) {
  QTableWidget grid(22, 3);
  grid.horizontalHeader()->hide();
  grid.verticalHeader()->hide();
  grid.verticalHeader()->setDefaultSectionSize(18);
  grid.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  const int frame = 2 * grid.frameWidth();
  grid.setFixedSize(300, 18 * 18 + frame + 1);  // room for 18 rows of 22
  grid.show();
  QApplication::processEvents();
  EXPECT_EQ(RowsShownWhole(grid), 18);
  grid.setFixedSize(300, 18 * 22 + frame + 1);
  QApplication::processEvents();
  EXPECT_EQ(RowsShownWhole(grid), 22);
  grid.setRowHidden(21, true);
  EXPECT_EQ(RowsShownWhole(grid), 21);
}

TEST(FirstRowOutOfLine, ATallerRowPutsTheRestOutOfLine) {
  QWidget window;
  auto* layout = new QHBoxLayout(&window);
  layout->setSpacing(0);
  QTableWidget left(16, 1, &window);
  QTableWidget right(16, 5, &window);
  for (QTableWidget* grid : {&left, &right}) {
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(20);
    grid->setFixedHeight(20 * 16 + 2 * grid->frameWidth());
    layout->addWidget(grid, 0, Qt::AlignTop);
  }
  window.show();
  QApplication::processEvents();
  EXPECT_EQ(FirstRowOutOfLine(left, right), -1);
  left.setRowHeight(14, 27);
  EXPECT_EQ(FirstRowOutOfLine(left, right), 14);
}

TEST(ButtonForEnter, TheFocusedButtonOrElseTheDefault) {
  QDialog dialog;
  auto* layout = new QVBoxLayout(&dialog);
  auto* edit = new QLineEdit(&dialog);
  auto* ok = new QPushButton("OK", &dialog);
  ok->setObjectName("OKBitBtn");
  auto* cancel = new QPushButton("Отмена", &dialog);
  cancel->setObjectName("CanBitBtn");
  layout->addWidget(edit);
  layout->addWidget(ok);
  layout->addWidget(cancel);
  ok->setDefault(true);
  dialog.show();
  edit->setFocus();
  EXPECT_EQ(ButtonForEnter(dialog), ok);
  cancel->setFocus();
  EXPECT_EQ(ButtonForEnter(dialog), cancel);
  // The fault: back in the edit, "Отмена" still holds the default role.
  edit->setFocus();
  cancel->setDefault(true);
  EXPECT_EQ(ButtonForEnter(dialog), cancel);
  ok->setDefault(false);
  cancel->setDefault(false);
  EXPECT_EQ(ButtonForEnter(dialog), nullptr);
}

TEST(CentreDistance, HowFarTheCentresLieApart) {
  QWidget over;
  over.setGeometry(100, 100, 400, 300);
  QWidget centred;
  centred.setGeometry(200, 175, 200, 150);
  EXPECT_EQ(CentreDistance(centred, over), 0);
  centred.move(200, 135);  // 40 px above the centre
  EXPECT_EQ(CentreDistance(centred, over), 40);
  centred.move(0, 0);
  EXPECT_EQ(CentreDistance(centred, over), 200);
}

TEST(OffScreenProblem, AControlBeyondTheScreenUnlessAScrollAreaClipsIt) {
  QWidget window;
  ASSERT_NE(window.screen(), nullptr);
  const QRect area = window.screen()->availableGeometry();
  window.setGeometry(area);
  auto* info = new QPushButton("Инфо", &window);
  info->setObjectName("InfBitBtn");
  info->setGeometry(10, area.height() - 40, 80, 30);
  EXPECT_EQ(OffScreenProblem(window), "");

  // Taller than the screen, with the button below its edge.
  window.resize(area.width(), area.height() + 100);
  info->move(10, area.height() + 20);
  EXPECT_EQ(OffScreenProblem(window).rfind("InfBitBtn (80x30 at ", 0), 0) << OffScreenProblem(window);
  info->hide();  // a hidden control is nowhere
  EXPECT_EQ(OffScreenProblem(window).rfind("the window (", 0), 0) << OffScreenProblem(window);

  // The same controls in a scroll area within the screen: what it does not show is no fault.
  QWidget scrolled;
  scrolled.setGeometry(area);
  auto* scroller = new QScrollArea(&scrolled);
  scroller->setGeometry(0, 0, area.width(), area.height());
  auto* content = new QWidget;
  content->resize(area.width(), area.height() + 100);
  auto* below = new QPushButton("Инфо", content);
  below->setGeometry(10, area.height() + 20, 80, 30);
  scroller->setWidget(content);
  EXPECT_EQ(OffScreenProblem(scrolled), "");

  // Moved half off the screen, the window is at fault even with no control sticking out.
  QWidget off;
  off.setGeometry(area.right() - 50, area.top(), 200, 100);
  EXPECT_EQ(OffScreenProblem(off).rfind("the window (200x100 at ", 0), 0) << OffScreenProblem(off);
}

TEST(TextStartX, AHeadingOverAListColumn) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  const QString heading = "Имя" + QString(40, ' ') + "Средний балл";
  auto* plain = new QLabel(heading, &window);
  auto* columns = new ColumnLabel(heading, &window);
  auto* list = new QListWidget(&window);
  list->addItems({"Ли" + QString(29, ' ') + "0.70"});
  QFont fixed("DejaVu Sans Mono");
  fixed.setPointSize(8);
  list->setFont(fixed);
  for (QWidget* w : {static_cast<QWidget*>(plain), static_cast<QWidget*>(columns),
                     static_cast<QWidget*>(list)}) {
    layout->addWidget(w);
  }
  window.show();
  QApplication::processEvents();
  const std::optional<int> score = TextStartX(*list, "0.70");
  const std::optional<int> asWritten = TextStartX(*plain, "Средний");
  ASSERT_TRUE(score && asWritten);
  EXPECT_FALSE(TextStartX(*plain, "нет такого"));
  const int listLeft = list->viewport()->mapToGlobal(QPoint(0, 0)).x();
  const int labelLeft = columns->mapToGlobal(QPoint(columns->contentsRect().left(), 0)).x();
  columns->SetColumn(heading.indexOf("Средний"), *score - labelLeft);
  EXPECT_EQ(TextStartX(*columns, "Средний"), score);
  EXPECT_GT(*score, listLeft);
  // The word after the column's first word stands further right, not at the column.
  EXPECT_GT(*TextStartX(*columns, "балл"), *score);
  columns->SetColumn(-1, 0);
  EXPECT_EQ(TextStartX(*columns, "Средний"), asWritten);
}

}  // namespace
}  // namespace trivek
