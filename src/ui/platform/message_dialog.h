#pragma once

#include <QString>

#include "ui/platform/base_dialog.h"

class QLabel;

namespace trivek {

enum class TMsgKind { Error, Information, Warning };

// The one message box of the program: an icon, a text and one OK button (object name "OK").
// The caption follows the kind ("Error", "Information", "Warning") unless one is given.
class TMessageDialog : public TBaseDialog {
  Q_OBJECT

 public:
  TMessageDialog(TMsgKind kind, const QString& text, QWidget* parent = nullptr,
                 const QString& caption = {});

  TMsgKind Kind() const { return kind_; }
  QString Text() const;

 protected:
  void FormShow() override;

 private:
  TMsgKind kind_;
  QLabel* text_;
};

// The caption a kind of message gets.
QString MessageCaption(TMsgKind kind);

// Shows a message modally over whatever window is on top and waits for OK.
void MessageDlg(TMsgKind kind, const QString& text, const QString& caption = {});

}  // namespace trivek
