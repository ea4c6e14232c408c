// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/main_form.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QShowEvent>

#include "core/5_commands/results/clearing.h"
#include "core/5_commands/results/results.h"
#include "core/5_commands/shell/exit_question.h"
#include "core/5_commands/shell/options.h"
#include "core/5_commands/shell/teacher.h"
#include "core/5_commands/shell/viewer_command.h"
#include "core/6_menu/questions_command.h"
#include "ui/bank/ch_task_form.h"
#include "ui/people/reg_form.h"
#include "ui/platform/base_dialog.h"
#include "ui/platform/error_handler.h"
#include "ui/platform/fonts.h"
#include "ui/platform/message_dialog.h"
#include "ui/platform/text.h"
#include "ui/platform/viewer_windows.h"
#include "ui/platform/win_exec.h"
#include "ui/quiz/quest_form.h"
#include "ui/results/clear_form.h"
#include "ui/results/ext_res_form.h"
#include "ui/results/res_form.h"
#include "ui/shell/about_form.h"
#include "ui/shell/opt_form.h"
#include "ui/shell/teacher_form.h"
#include "ui/shell/trivek_app.h"

namespace trivek {

namespace {

constexpr int ClientWidth = 640;
constexpr int ClientHeight = 442;

}  // namespace

TMainForm::TMainForm(TTrivekApp& app) : app_(app) {
  setObjectName("MainForm");
  setWindowTitle(app.Title());
  setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);

  auto* client = new QWidget(this);
  client->setObjectName("Client");
  client->setFixedSize(ClientWidth, ClientHeight);
  client->setAutoFillBackground(true);
  QPalette white = client->palette();
  white.setColor(QPalette::Window, Qt::white);
  client->setPalette(white);
  setCentralWidget(client);
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  MainMenu1 = menuBar();
  MainMenu1->setObjectName("MainMenu1");
  // Menus keep the desktop's menu font; the window's own font is for its contents.
  QFont menuFont = QApplication::font(MainMenu1);
  menuFont.setResolveMask(QFont::AllPropertiesResolved);
  MainMenu1->setFont(menuFont);
  QMenu* users = AddMenu(MUsers, "MUsers", "По&льзователи");
  MRegPerson = AddItem(*users, "MRegPerson", "&Регистрация...", &TMainForm::MRegPersonClick);
  MTeacher = AddItem(*users, "MTeacher", "&Преподаватель...", &TMainForm::MTeacherClick);
  MPsw = AddItem(*users, "MPsw", "&Изменение пароля...", &TMainForm::MPswClick);
  MBook = AddItem(*MainMenu1, "MBook", "&Учебник", &TMainForm::MBookClick);
  QMenu* control = AddMenu(MControl, "MControl", "&Контроль");
  MQuestions = AddItem(*control, "MQuestions", "&Вопросы...", &TMainForm::MQuestionsClick);
  MResults = AddItem(*control, "MResults", "&Результаты...", &TMainForm::MResultsClick);
  MClear = AddItem(*control, "MClear", "&Очистить", &TMainForm::MClearClick);
  MOptions = AddItem(*MainMenu1, "MOptions", "&Настройка", &TMainForm::MOptionsClick);
  QMenu* help = AddMenu(MHelp0, "MHelp0", "&Помощь");
  MHelp = AddItem(*help, "MHelp", "&Руководство", &TMainForm::MHelpClick);
  MAbout = AddItem(*help, "MAbout", "&О программе", &TMainForm::MAboutClick);
  MExit = AddItem(*MainMenu1, "MExit", "&Выход", &TMainForm::MExitClick);
}

QMenu* TMainForm::AddMenu(QAction*& item, const char* name, const QString& caption) {
  QMenu* menu = MainMenu1->addMenu(caption);
  menu->setObjectName(QString::fromLatin1(name) + "Menu");
  item = menu->menuAction();
  item->setObjectName(name);
  return menu;
}

QAction* TMainForm::AddItem(QWidget& menu, const char* name, const QString& caption,
                            void (TMainForm::*handler)()) {
  auto* item = new QAction(caption, &menu);
  item->setObjectName(name);
  menu.addAction(item);
  connect(item, &QAction::triggered, this, [this, handler] {
    RunCommand([this, handler] { (this->*handler)(); });
    SyncMenu();
  });
  return item;
}

void TMainForm::FormCreate() {
  TProgram& program = app_.Program();
  program.Persons = std::make_unique<TPersonsBase>();
  program.Answers = std::make_unique<TAnswersBase>();
  SetDefaultSettings(program.Settings);
  ApplyMenu(TMenuEvent::MainWindowCreated);
  setFont(DialogFont());
}

void TMainForm::ApplyMenu(TMenuEvent event, TMenuConditions given) {
  const TProgram& program = app_.Program();
  given.Mode = program.Settings.Mode;
  given.SaveChanges = program.Settings.SaveChanges;
  given.HasCurrent = program.Persons && program.Persons->HasCurrent();
  ApplyMenuEvent(app_.Program().Menu, event, given);
  SyncMenu();
}

void TMainForm::SyncMenu() {
  const TMenuState& menu = app_.Program().Menu;
  MUsers->setEnabled(menu.Users);
  MBook->setEnabled(menu.Textbook);
  MControl->setEnabled(menu.Control);
  MQuestions->setEnabled(menu.Questions);
  MClear->setEnabled(menu.Clear);
}

void TMainForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

// Restored from an icon while a dialog holds the input: the dialog comes back with it, even if
// the window manager minimised it on its own.
void TMainForm::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange || isMinimized()) return;
  if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isMinimized()) {
    modal->showNormal();
    modal->raise();
    modal->activateWindow();
  }
}

void TMainForm::FormShow() {
  ApplyMenu(TMenuEvent::MainWindowShown);
}

void TMainForm::closeEvent(QCloseEvent* event) {
  // A modal dialog holds the input: the main window cannot close under it.
  if (QApplication::activeModalWidget()) {
    event->ignore();
    return;
  }
  // Results live in memory only: leaving loses them, so the user says so first.
  if (ExitLosesResults(app_.Program()) && !ConfirmDlg(Cp1251ToQString(ExitQuestion()))) {
    event->ignore();
    return;
  }
  FormClose();
  event->accept();
  app_.MainFormClosed();
}

void TMainForm::FormClose() {
  TProgram& program = app_.Program();
  program.Persons.reset();
  program.Answers.reset();
  CloseViewerWindows();
  // The help window and any other window of a viewer this program started go too.
  CloseWindowsOfPrograms(app_.StartedPrograms());
}

void TMainForm::MRegPersonClick() {
  app_.RegForm().ShowModal();
}

void TMainForm::MTeacherClick() {
  TTeacherDialogs dialogs(app_.TeacherForm(), app_.ChoiceForm(), app_.PswForm());
  trivek::RunTeacherCommand(app_.Program(), dialogs);
}

void TMainForm::MPswClick() {
  TTeacherDialogs dialogs(app_.TeacherForm(), app_.ChoiceForm(), app_.PswForm());
  trivek::RunPasswordCommand(app_.Program(), dialogs);
}

// The textbook and the manual open in the viewer, a program of its own that runs on by itself.
void TMainForm::MBookClick() {
  StartViewer(TextbookSelector);
}
void TMainForm::MHelpClick() {
  StartViewer(ManualSelector);
}

void TMainForm::StartViewer(std::uint8_t selector) {
  char command[ViewerCommandBufferSize];
  BuildViewerCommand(command, selector);
  if (app_.StartProgram(command) < weMinStarted) {
    MessageDlg(TMsgKind::Error, "Error of help file run");
  }
}

void TMainForm::MQuestionsClick() {
  trivek::RunQuestionsCommand(app_.Program(), app_.ChTaskForm(), app_.QuestForm());
}

void TMainForm::MResultsClick() {
  TResultsView view(app_.ResForm(), app_.ExtResForm(), app_.Program().Settings.TopicCount);
  ShowResults(app_.Program(), TResultsMode::Display, &view);
}

void TMainForm::MClearClick() {
  trivek::RunClearCommand(app_.Program(), app_.ClearForm(), app_.ChTaskForm());
}

void TMainForm::MOptionsClick() {
  trivek::RunOptionsCommand(app_.Program(), app_.OptForm());
}

void TMainForm::MAboutClick() {
  app_.AboutForm().ShowModal();
}

void TMainForm::MExitClick() {
  close();
}

}  // namespace trivek
