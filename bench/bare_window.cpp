// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of the start-up: a plain Qt program with the main window's size and its six menus,
// ended by the same probe as the program's own start-up measure.
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "bench/ready_probe.h"
#include "trivek_version.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  trivek::bench::ReadyProbe probe("MainForm");
  QMainWindow window;
  window.setObjectName("MainForm");
  window.setWindowTitle(QString::fromUtf8(trivek::ProgramTitleUtf8));
  auto* client = new QWidget(&window);
  client->setFixedSize(640, 442);
  window.setCentralWidget(client);
  QMenuBar* menu = window.menuBar();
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
