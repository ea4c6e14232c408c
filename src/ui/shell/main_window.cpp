// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "ui/platform/error_handler.h"
#include "ui/platform/fonts.h"
#include "ui/platform/learner_label.h"
#include "ui/platform/screen.h"
#include "ui/shell/menu_commands.h"

namespace trivek {

namespace {

constexpr int ClientWidth = 640;
constexpr int ClientHeight = 442;

}  // namespace

MainWindow::MainWindow(const QString& title, const MenuState& menu) : menu_(menu) {
  setObjectName("MainForm");
  setWindowTitle(title);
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
  LearnerLabel = MakeLearnerLabel(*client);
  auto* foot = new QVBoxLayout(client);
  foot->setContentsMargins(8, 4, 8, 4);
  foot->addStretch();
  foot->addWidget(LearnerLabel);
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  MainMenu1 = menuBar();
  MainMenu1->setObjectName("MainMenu1");
  // Menus keep the desktop's menu font; the window's own font is for its contents.
  QFont menuFont = QApplication::font(MainMenu1);
  menuFont.setResolveMask(QFont::AllPropertiesResolved);
  MainMenu1->setFont(menuFont);
  QMenu* users = AddMenu(MUsers, "MUsers", "По&льзователи");
  MRegPerson = AddItem(*users, "MRegPerson", "&Регистрация...");
  MTeacher = AddItem(*users, "MTeacher", "&Преподаватель...");
  MClassResults = AddItem(*users, "MClassResults", "Результаты &группы...");
  MPsw = AddItem(*users, "MPsw", "&Изменение пароля...");
  MBook = AddItem(*MainMenu1, "MBook", "&Учебник");
  QMenu* control = AddMenu(MControl, "MControl", "&Контроль");
  MQuestions = AddItem(*control, "MQuestions", "&Вопросы...");
  MResults = AddItem(*control, "MResults", "&Результаты...");
  MClear = AddItem(*control, "MClear", "&Очистить");
  MOptions = AddItem(*MainMenu1, "MOptions", "&Настройка");
  QMenu* help = AddMenu(MHelp0, "MHelp0", "&Помощь");
  MHelp = AddItem(*help, "MHelp", "&Руководство");
  MAbout = AddItem(*help, "MAbout", "&О программе");
  MExit = AddItem(*MainMenu1, "MExit", "&Выход");
  setFont(DialogFont());
}

QMenu* MainWindow::AddMenu(QAction*& item, const char* name, const QString& caption) {
  QMenu* menu = MainMenu1->addMenu(caption);
  menu->setObjectName(QString::fromLatin1(name) + "Menu");
  item = menu->menuAction();
  item->setObjectName(name);
  return menu;
}

QAction* MainWindow::AddItem(QWidget& menu, const char* name, const QString& caption) {
  auto* item = new QAction(caption, &menu);
  item->setObjectName(name);
  menu.addAction(item);
  return item;
}

void MainWindow::ConnectMenu(MenuCommands& commands) {
  commands_ = &commands;
  Connect(MRegPerson, &MenuCommands::Registration);
  Connect(MTeacher, &MenuCommands::Teacher);
  Connect(MClassResults, &MenuCommands::ClassResults);
  Connect(MPsw, &MenuCommands::ChangePassword);
  Connect(MBook, &MenuCommands::Textbook);
  Connect(MQuestions, &MenuCommands::Questions);
  Connect(MResults, &MenuCommands::Results);
  Connect(MClear, &MenuCommands::Clear);
  Connect(MOptions, &MenuCommands::Options);
  Connect(MHelp, &MenuCommands::Manual);
  Connect(MAbout, &MenuCommands::About);
  Connect(MExit, &MenuCommands::Exit);
}

void MainWindow::Connect(QAction* item, void (MenuCommands::*command)()) {
  // The commands go in as a copy of the pointer: GCC 12's -fsanitize=vptr misreads a member
  // of `this` called through a member-function pointer inside a lambda.
  connect(item, &QAction::triggered, this, [this, commands = commands_, command] {
    RunCommand([commands, command] { (commands->*command)(); });
    ShowMenuState();
  });
}

void MainWindow::ShowMenuState() {
  MUsers->setEnabled(menu_.Users);
  MBook->setEnabled(menu_.Textbook);
  MControl->setEnabled(menu_.Control);
  MQuestions->setEnabled(menu_.Questions);
  MClear->setEnabled(menu_.Clear);
  if (learnerSource_) ShowLearner(*LearnerLabel, learnerSource_());
  MClassResults->setEnabled(commands_ != nullptr && commands_->ClassResultsEnabled());
}

void MainWindow::FitOnScreen() {
  QWidget* client = centralWidget();
  if (!client) return;
  const QSize room = RoomOnScreen(*this, nullptr);
  const int menuHeight = menuBar()->sizeHint().height();
  const QSize fitting(std::clamp(room.width(), 1, ClientWidth),
                      std::clamp(room.height() - menuHeight, 1, ClientHeight));
  if (client->size() == fitting) return;
  client->setFixedSize(fitting);
  if (QLayout* own = layout()) own->activate();
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (event->spontaneous()) return;
  commands_->MainWindowShown();
  ShowMenuState();
}

// Restored from an icon while a dialog holds the input: the dialog comes back with it, even if
// the window manager minimised it on its own.
void MainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // Framed by the window manager only once shown: a frame that makes it too large for a small
  // screen is known from then on.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() &&
      !std::exchange(framedFitted_, true) && frameGeometry() != geometry()) {
    const QSize before = size();
    FitOnScreen();
    if (size() != before) CenterOnScreen(*this);
  }
  if (event->type() != QEvent::WindowStateChange || isMinimized()) return;
  if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isMinimized()) {
    modal->showNormal();
    modal->raise();
    modal->activateWindow();
  }
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // A modal dialog holds the input: the main window cannot close under it.
  if (QApplication::activeModalWidget() || !commands_->MayEnd()) {
    event->ignore();
    return;
  }
  commands_->End();
  event->accept();
  Q_EMIT Closed();
}

}  // namespace trivek
