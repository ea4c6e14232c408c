// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/list_box.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

namespace trivek {
namespace {

// A shown list of three lines with line 1 chosen.
class ListBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    list_.addItems({"первая", "вторая", "третья"});
    list_.resize(200, 200);  // room below the last line
    list_.show();
    list_.setCurrentRow(1);
  }

  QPoint LineCentre(int row) { return list_.visualItemRect(list_.item(row)).center(); }
  QPoint BelowTheLines() { return {10, list_.visualItemRect(list_.item(2)).bottom() + 20}; }
  int ChosenRow() {
    const QList<QListWidgetItem*> chosen = list_.selectedItems();
    return chosen.size() == 1 ? list_.row(chosen.front()) : -static_cast<int>(chosen.size()) - 1;
  }

  ListBox list_;
};

TEST_F(ListBoxTest, AChosenLineStaysChosen) {
  QTest::mouseClick(list_.viewport(), Qt::LeftButton, Qt::ControlModifier, LineCentre(1));
  EXPECT_EQ(ChosenRow(), 1) << "Ctrl+click on the chosen line";
  QTest::keyClick(&list_, Qt::Key_Space, Qt::ControlModifier);
  EXPECT_EQ(ChosenRow(), 1) << "Ctrl+Space";
  QTest::mouseClick(list_.viewport(), Qt::LeftButton, Qt::NoModifier, BelowTheLines());
  EXPECT_EQ(ChosenRow(), 1) << "a click below the lines";
  QTest::mouseClick(list_.viewport(), Qt::LeftButton, Qt::ControlModifier, LineCentre(2));
  EXPECT_EQ(ChosenRow(), 2) << "Ctrl+click on another line chooses it";
  QTest::keyClick(&list_, Qt::Key_Up);
  EXPECT_EQ(ChosenRow(), 1) << "the arrow keys move the choice";
}

TEST_F(ListBoxTest, DoubleClickAnywhereIsReported) {
  QSignalSpy dblClicks(&list_, &ListBox::DblClick);
  QTest::mouseDClick(list_.viewport(), Qt::LeftButton, Qt::NoModifier, LineCentre(0));
  EXPECT_EQ(dblClicks.count(), 1);
  EXPECT_EQ(ChosenRow(), 0);
  QTest::mouseDClick(list_.viewport(), Qt::LeftButton, Qt::NoModifier, BelowTheLines());
  EXPECT_EQ(dblClicks.count(), 2);
  EXPECT_EQ(ChosenRow(), 0);
  QTest::mouseDClick(list_.viewport(), Qt::RightButton, Qt::NoModifier, LineCentre(2));
  EXPECT_EQ(dblClicks.count(), 2) << "only the left button";
}

}  // namespace
}  // namespace trivek
