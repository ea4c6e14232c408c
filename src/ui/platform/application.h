// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QString>

namespace trivek {

// The application object: the program's title (the default error handler's caption) and the
// last line of defence of that handler, for an exception that no command wrapper caught.
class Application : public QApplication {
  Q_OBJECT

 public:
  Application(int& argc, char** argv);

  QString Title() const { return title_; }
  void SetTitle(const QString& title) { title_ = title; }

  bool notify(QObject* receiver, QEvent* event) override;

 private:
  QString title_;
};

// The title of the running Application (empty without one).
QString ApplicationTitle();

}  // namespace trivek
