// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>
#include <cstdint>

#include "core/4_program/menu_state.h"

class QAction;
class QMenu;
class QMenuBar;

namespace trivek {

class TTrivekApp;

// The main window: an empty white client area under the menu, the only way into the program.
class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMainForm(TTrivekApp& app);

  void FormCreate();

  // Applies one event of the menu-state table: the settings and the register give the
  // conditions they decide; the event's own ones (chosen mode, lost learner) come in `given`.
  void ApplyMenu(TMenuEvent event, TMenuConditions given = {});
  // Shows program.Menu in the enabled state of the five items that change.
  void SyncMenu();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void FormShow();
  void FormClose();

  void MRegPersonClick();
  void MTeacherClick();
  void MPswClick();
  void MBookClick();
  void MQuestionsClick();
  void MResultsClick();
  void MClearClick();
  void MOptionsClick();
  void MHelpClick();
  void MAboutClick();
  void MExitClick();

  // Starts the viewer on the textbook or the manual (dsTextbook, dsManual).
  void StartViewer(std::uint8_t selector);

  QMenu* AddMenu(QAction*& item, const char* name, const QString& caption);
  QAction* AddItem(QWidget& menu, const char* name, const QString& caption,
                   void (TMainForm::*handler)());

  TTrivekApp& app_;

  QMenuBar* MainMenu1;
  QAction* MUsers;
  QAction* MRegPerson;
  QAction* MTeacher;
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
