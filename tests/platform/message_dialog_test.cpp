// SPDX-License-Identifier: GPL-3.0-or-later
// The message box: the OK button of the other dialogs, room round its text, a list shown one
// indented item a line, and the confirmation's answers.
#include "ui/platform/message_dialog.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QStyle>

#include "ui/platform/dialog_buttons.h"

namespace trivek {
namespace {

TEST(MessageDialog, TheOkButtonOfTheOtherDialogs) {
  MessageDialog message(MessageKind::Error, "Введен неверный пароль");
  BaseDialog other;
  QPushButton* ok = message.findChild<QPushButton*>("OK");
  ASSERT_NE(ok, nullptr);
  QPushButton* model = MakeOkButton(other);
  delete ButtonRow({model});  // for its button width; the row itself is not needed
  EXPECT_FALSE(ok->icon().isNull()) << "the OK kind's glyph";
  EXPECT_EQ(ok->minimumWidth(), model->minimumWidth());
  EXPECT_EQ(ok->text(), model->text());
  EXPECT_TRUE(ok->isDefault());
}

TEST(MessageDialog, RoomRoundTheText) {
  MessageDialog message(MessageKind::Information, "Пароль преподавателя изменен");
  const int spacing = message.style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
  const QMargins margins = message.layout()->contentsMargins();
  for (int side : {margins.left(), margins.top(), margins.right(), margins.bottom()}) {
    EXPECT_GE(side, spacing);
  }
}

TEST(MessageDialog, AListOneIndentedItemALine) {
  const QString text = "Файл с исходными данными поврежден:\nТема 3: первая беда\nТема 4: вторая";
  MessageDialog message(MessageKind::Error, text);
  EXPECT_EQ(message.Text(), text) << "the text itself stays";
  const QLabel* heading = message.findChild<QLabel*>("Message");
  ASSERT_NE(heading, nullptr);
  EXPECT_EQ(heading->text(), "Файл с исходными данными поврежден:");
  const QList<QLabel*> items = message.findChildren<QLabel*>("MessageItem");
  ASSERT_EQ(items.size(), 2);
  EXPECT_EQ(items[0]->text(), "Тема 3: первая беда");
  EXPECT_EQ(items[1]->text(), "Тема 4: вторая");
  for (const QLabel* item : items) {
    EXPECT_GT(item->indent(), 0);
    EXPECT_EQ(item->textFormat(), Qt::PlainText);
  }
  // A text of lines without a heading is one label, as written.
  MessageDialog lines(MessageKind::Error, "первая строка\nвторая строка");
  EXPECT_TRUE(lines.findChildren<QLabel*>("MessageItem").isEmpty());
  EXPECT_EQ(lines.findChild<QLabel*>("Message")->text(), "первая строка\nвторая строка");
}

TEST(MessageDialog, TheConfirmationAnswersYesOrNoWithNoTheDefault) {
  MessageDialog question(MessageKind::Confirmation, "Завершить работу?");
  EXPECT_EQ(question.windowTitle(), "Confirm");
  QPushButton* yes = question.findChild<QPushButton*>("Yes");
  QPushButton* no = question.findChild<QPushButton*>("No");
  ASSERT_TRUE(yes && no);
  EXPECT_EQ(yes->text(), "Да");
  EXPECT_EQ(no->text(), "Нет");
  EXPECT_TRUE(no->isDefault());
  EXPECT_FALSE(yes->isDefault());
  EXPECT_EQ(question.findChild<QPushButton*>("OK"), nullptr);
}

}  // namespace
}  // namespace trivek
