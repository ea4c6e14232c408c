#include "ui/platform/error_handler.h"

#include "ui/platform/application.h"
#include "ui/platform/message_dialog.h"
#include "ui/platform/text.h"

namespace trivek {

void ShowCommandError(const std::exception& error) {
  MessageDlg(TMsgKind::Error, Cp1251ToQString(error.what()) + '.', ApplicationTitle());
}

void RunCommand(const std::function<void()>& command) {
  try {
    command();
  } catch (const std::exception& error) {
    ShowCommandError(error);
  }
}

}  // namespace trivek
