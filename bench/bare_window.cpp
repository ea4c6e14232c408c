// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of the start-up: a plain Qt program with the main window's size, its six menus, the
// same window icon and the same font, ended by the same probe as the program's own start-up
// measure.
#include <QApplication>
#include <QFile>
#include <QFont>
#include <QIcon>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "bench/ready_probe.h"
#include "trivek_version.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  trivek::bench::ReadyProbe probe("MainForm");
  QIcon icon;
  for (const int size : {16, 32, 48, 64, 128, 256}) {
    const QString file = QStringLiteral(":/icons/%1.png").arg(size);
    if (QFile::exists(file)) icon.addFile(file, QSize(size, size));
  }
  QApplication::setWindowIcon(icon);
  QFont::insertSubstitutions("MS Sans Serif", {"Liberation Sans", "DejaVu Sans"});
  QMainWindow window;
  QFont font("MS Sans Serif");
  font.setPointSize(8);
  font.setBold(true);
  window.setFont(font);
  window.setObjectName("MainForm");
  window.setWindowTitle(QString::fromUtf8(trivek::ProgramTitleUtf8));
  auto* client = new QWidget(&window);
  client->setFixedSize(640, 442);
  window.setCentralWidget(client);
  QMenuBar* menu = window.menuBar();
  QFont menuFont = QApplication::font(menu);
  menuFont.setResolveMask(QFont::AllPropertiesResolved);
  menu->setFont(menuFont);
  QMenu* users = menu->addMenu("По&льзователи");
  users->addAction("&Регистрация...");
  users->addAction("&Преподаватель...");
  users->addAction("&Изменение пароля...");
  menu->addAction("&Учебник");
  QMenu* control = menu->addMenu("&Контроль");
  control->addAction("&Вопросы...");
  control->addAction("&Результаты...");
  control->addAction("&Очистить");
  menu->addAction("&Настройка");
  QMenu* help = menu->addMenu("&Помощь");
  help->addAction("&Руководство");
  help->addAction("&О программе");
  menu->addAction("&Выход");
  window.show();
  return QApplication::exec();
}
