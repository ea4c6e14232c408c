// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog base: a dialog shown again and again costs no more with every showing.
#include "ui/platform/base_dialog.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace trivek {
namespace {

// A modal dialog over the main window, closed by its button as a user closes it, four times;
// in its fifth run the focus moves between its two edits.
TEST(BaseDialog, AFocusChangeIsTrackedOnceHoweverOftenTheDialogRan) {
  QWidget main;
  main.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
  BaseDialog dialog(&main);
  auto* first = new QLineEdit(&dialog);
  auto* second = new QLineEdit(&dialog);
  auto* ok = new QPushButton("OK", &dialog);
  QObject::connect(ok, &QPushButton::clicked, &dialog, [&dialog] { dialog.done(mrOk); });
  auto* layout = new QVBoxLayout(&dialog);
  for (QWidget* control : std::initializer_list<QWidget*>{first, second, ok}) {
    layout->addWidget(control);
  }
  int changes = -1;
  for (int run = 1; run <= 5; ++run) {
    QTimer::singleShot(0, &dialog, [&] {
      const bool active = QTest::qWaitForWindowActive(&dialog);
      if (run == 5 && active) {
        QSignalSpy tracked(qApp, &QGuiApplication::focusObjectChanged);
        for (QLineEdit* edit : {second, first, second}) edit->setFocus();
        changes = static_cast<int>(tracked.count());
      }
      ok->click();
    });
    ASSERT_EQ(dialog.ShowModal(), mrOk);
  }
  EXPECT_EQ(changes, 3) << "each change of the focus once, not once per earlier run";
}

}  // namespace
}  // namespace trivek
