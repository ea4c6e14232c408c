// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <string>

class QWidget;

namespace trivek {

// The program that shows the help file, and how it is told where.
inline constexpr const char* HelpViewerProgram = "trivek-viewer";

// The help context F1 finds for a key pressed in `control`: the first nonzero one of the
// control and its parents up to its window (a widget's dynamic property "helpContext", a
// dialog's HelpContext()); 0 when none has one.
int FindHelpContext(const QWidget& control);

// The command line that opens `helpFile` at `context`:
// trivek-viewer --help-file "FILE" --context N
std::string HelpCommand(const QString& helpFile, int context);

// F1 context help, installed on the application: F1 without Shift, Ctrl or Alt in a window
// with a help context starts the help viewer on the help file at that context through
// `start` (a WinExec). Elsewhere F1 does nothing.
class ContextHelp : public QObject {
  Q_OBJECT

 public:
  using Starter = std::function<int(const std::string& commandLine)>;

  ContextHelp(QString helpFile, Starter start, QObject* parent = nullptr);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QString helpFile_;
  Starter start_;
};

}  // namespace trivek
