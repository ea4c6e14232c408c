// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>
#include <functional>
#include <string>

#include "core/4_program/menu_state.h"

class QAction;
class QLabel;
class QMenu;
class QMenuBar;

namespace trivek {

class MenuCommands;

// The main window: an empty white client area under the menu, the only way into the program.
// It connects its menu items to their commands and shows which of them are enabled.
class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  // `menu` is the enabled state the menu shows (ShowMenuState).
  MainWindow(const QString& title, const MenuState& menu);

  // Connects every menu item, and the window's showing and closing, to `commands`; once,
  // before the window is shown. The dialogs the commands open are this window's children, so
  // the commands come after the window.
  void ConnectMenu(MenuCommands& commands);

  // On a screen too small for the whole client area, the area shrinks to what the screen holds
  // (it holds nothing but the learner's name at its foot), so that the menu and the name stay
  // on the screen. On any larger screen it keeps its size.
  void FitOnScreen();
  // Shows the menu state in the enabled state of the five items that change, and whose work is
  // open at the foot of the window.
  void ShowMenuState();
  // Where the foot of the window learns whose work is open (Windows-1251; empty: nobody named).
  void SetLearnerSource(std::function<std::string()> source) { learnerSource_ = std::move(source); }

 Q_SIGNALS:
  // The window has closed, and with it the program: the message loop is to end.
  void Closed();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QMenu* AddMenu(QAction*& item, const char* name, const QString& caption);
  QAction* AddItem(QWidget& menu, const char* name, const QString& caption);
  // A menu command runs under the error handler; what it changed in the menu shows after it.
  void Connect(QAction* item, void (MenuCommands::*command)());

  const MenuState& menu_;
  std::function<std::string()> learnerSource_;
  QLabel* LearnerLabel;
  MenuCommands* commands_ = nullptr;
  bool framedFitted_ = false;  // whether it was fitted on its screen once framed

  QMenuBar* MainMenu1;
  QAction* MUsers;
  QAction* MRegPerson;
  QAction* MTeacher;
  QAction* MClassResults;
  QAction* MBook;
  QAction* MControl;
  QAction* MQuestions;
  QAction* MResults;
  QAction* MClear;
  QAction* MOptions;
  QAction* MExit;
  QAction* MHelp0;
  QAction* MHelp;
  QAction* MAbout;
  QAction* MPsw;
};

}  // namespace trivek
