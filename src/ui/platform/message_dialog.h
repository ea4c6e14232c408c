// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "ui/platform/base_dialog.h"

class QHBoxLayout;

namespace trivek {

enum class MessageKind { Error, Information, Warning, Confirmation };

// The confirmation's answers.
inline constexpr int mrYes = 6;
inline constexpr int mrNo = 7;

// The one message box of the program: an icon, a text and its buttons. Error, information and
// warning have one OK button (object name "OK"), a confirmation "Да" and "Нет" (object names
// "Yes" and "No", "Нет" the default). The caption follows the kind ("Error", "Information",
// "Warning", "Confirm") unless one is given. A text whose first line ends with a colon is a
// heading over a list: each further line is shown as an item of its own, indented.
class MessageDialog : public BaseDialog {
  Q_OBJECT

 public:
  MessageDialog(MessageKind kind, const QString& text, QWidget* parent = nullptr,
                const QString& caption = {});

  MessageKind Kind() const { return kind_; }
  QString Text() const { return text_; }

 protected:
  void FormShow() override;

 private:
  void AddButtons(QHBoxLayout& row);

  MessageKind kind_;
  QString text_;
};

// The caption a kind of message gets.
QString MessageCaption(MessageKind kind);

// Shows a message modally over whatever window is on top and waits for OK.
void MessageDlg(MessageKind kind, const QString& text, const QString& caption = {});

// Asks a question modally over whatever window is on top; true only for "Да".
bool ConfirmDlg(const QString& text, const QString& caption = {});

}  // namespace trivek
