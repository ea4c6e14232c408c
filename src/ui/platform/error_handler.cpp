// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/error_handler.h"

#include <QCoreApplication>

#include "core/1_base/errors.h"
#include "ui/platform/application.h"
#include "ui/platform/message_dialog.h"
#include "ui/platform/text.h"

namespace trivek {

namespace {

// The bank has gone while the program runs: the start-up's message, then the program ends
// with exit code 0. Every event loop running ends, the main window's too, and none started
// from now on runs: a dialog the unwinding code still shows returns at once.
void EndWithMissingBank() {
  MessageDlg(MessageKind::Error, QString::fromUtf8(MissingBankMessageUtf8));
  QCoreApplication::exit(0);
}

}  // namespace

void ShowCommandError(const std::exception& error) {
  if (dynamic_cast<const MissingBank*>(&error)) {
    EndWithMissingBank();
    return;
  }
  MessageDlg(MessageKind::Error, Cp1251ToQString(error.what()) + '.', ApplicationTitle());
}

void RunCommand(const std::function<void()>& command) {
  try {
    command();
  } catch (const std::exception& error) {
    ShowCommandError(error);
  }
}

}  // namespace trivek
