// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/context_help.h"

#include <QFile>
#include <QKeyEvent>
#include <QWidget>

#include "core/5_commands/shell/viewer_command.h"
#include "ui/platform/base_dialog.h"

namespace trivek {

namespace {

int OwnHelpContext(const QWidget& widget) {
  if (auto* dialog = qobject_cast<const BaseDialog*>(&widget); dialog && dialog->HelpContext()) {
    return dialog->HelpContext();
  }
  return widget.property("helpContext").toInt();
}

bool IsPlainF1(const QKeyEvent& key) {
  constexpr Qt::KeyboardModifiers held =
      Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
  return key.key() == Qt::Key_F1 && !(key.modifiers() & held);
}

}  // namespace

int FindHelpContext(const QWidget& control) {
  for (const QWidget* widget = &control; widget; widget = widget->parentWidget()) {
    if (const int context = OwnHelpContext(*widget)) return context;
    if (widget->isWindow()) break;
  }
  return 0;
}

std::string HelpCommand(const QString& helpFile, int context) {
  return std::string(HelpViewerProgram) + " --help-file " +
         QuoteCommandWord(QFile::encodeName(helpFile).toStdString()) + " --context " +
         std::to_string(context);
}

ContextHelp::ContextHelp(QString helpFile, Starter start, QObject* parent)
    : QObject(parent), helpFile_(std::move(helpFile)), start_(std::move(start)) {}

bool ContextHelp::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || helpFile_.isEmpty()) return false;
  // Key events reach the window system's window first and then the widget: only the widget
  // knows its help context.
  auto* control = qobject_cast<QWidget*>(watched);
  if (!control || !IsPlainF1(*static_cast<QKeyEvent*>(event))) return false;
  const int context = FindHelpContext(*control);
  if (!context) return false;
  start_(HelpCommand(helpFile_, context));
  return true;
}

}  // namespace trivek
