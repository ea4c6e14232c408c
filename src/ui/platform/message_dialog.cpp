// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/message_dialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QStyle>
#include <QVBoxLayout>

#include "ui/platform/dialog_buttons.h"
#include "ui/platform/glyphs.h"
#include "ui/platform/screen.h"

namespace trivek {

namespace {

QStyle::StandardPixmap IconOf(MessageKind kind) {
  switch (kind) {
    case MessageKind::Error:
      return QStyle::SP_MessageBoxCritical;
    case MessageKind::Warning:
      return QStyle::SP_MessageBoxWarning;
    case MessageKind::Confirmation:
      return QStyle::SP_MessageBoxQuestion;
    case MessageKind::Information:
      break;
  }
  return QStyle::SP_MessageBoxInformation;
}

// Long texts wrap at about this width, short ones keep one line.
constexpr int WrapWidth = 420;
// Room around the text and between the text and the buttons, as the other dialogs have it.
constexpr int Margin = 16;
// How far the items of a list stand in from its heading.
constexpr int ListIndent = 16;

QLabel* TextLabel(QWidget* parent, const QString& text, const char* name) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);
  if (label->fontMetrics().horizontalAdvance(text) > WrapWidth) {
    label->setWordWrap(true);
    label->setMinimumWidth(WrapWidth);
  }
  return label;
}

// The text as it is laid out: one label, or a heading and its indented items.
QVBoxLayout* TextBlock(QWidget* parent, const QString& text) {
  auto* block = new QVBoxLayout;
  block->setSpacing(4);
  QStringList lines = text.split('\n');
  if (lines.size() < 2 || !lines.front().endsWith(':')) {
    block->addWidget(TextLabel(parent, text, "Message"));
    return block;
  }
  block->addWidget(TextLabel(parent, lines.takeFirst(), "Message"));
  for (const QString& line : lines) {
    QLabel* item = TextLabel(parent, line, "MessageItem");
    item->setIndent(ListIndent);
    block->addWidget(item);
  }
  return block;
}

QPushButton* AnswerButton(BaseDialog& dialog, const char* name, const QString& caption,
                          QStyle::StandardPixmap glyph, int result) {
  auto* button = new QPushButton(dialog.style()->standardIcon(glyph), caption, &dialog);
  button->setObjectName(name);
  QObject::connect(button, &QPushButton::clicked, &dialog,
                   [&dialog, result] { dialog.done(result); });
  return button;
}

}  // namespace

QString MessageCaption(MessageKind kind) {
  switch (kind) {
    case MessageKind::Error:
      return QStringLiteral("Error");
    case MessageKind::Warning:
      return QStringLiteral("Warning");
    case MessageKind::Confirmation:
      return QStringLiteral("Confirm");
    case MessageKind::Information:
      break;
  }
  return QStringLiteral("Information");
}

MessageDialog::MessageDialog(MessageKind kind, const QString& text, QWidget* parent,
                             const QString& caption)
    : BaseDialog(parent), kind_(kind), text_(text) {
  setObjectName("MessageDialog");
  setWindowTitle(caption.isEmpty() ? MessageCaption(kind) : caption);

  auto* icon = new QLabel(this);
  icon->setObjectName("Image");
  const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
  icon->setPixmap(Glyph(IconOf(kind)).pixmap(side, side));
  icon->setAlignment(Qt::AlignTop);

  auto* body = new QHBoxLayout;
  body->addWidget(icon, 0, Qt::AlignTop);
  body->addSpacing(Margin);
  body->addLayout(TextBlock(this, text), 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  AddButtons(*buttons);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(Margin, Margin, Margin, Margin);
  layout->addLayout(body);
  layout->addSpacing(Margin);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

// The buttons of every other dialog: the OK kind's glyph and width; the answers likewise.
void MessageDialog::AddButtons(QHBoxLayout& row) {
  QHBoxLayout* made = nullptr;
  if (kind_ == MessageKind::Confirmation) {
    QPushButton* yes = AnswerButton(*this, "Yes", "Да", QStyle::SP_DialogYesButton, mrYes);
    QPushButton* no = AnswerButton(*this, "No", "Нет", QStyle::SP_DialogNoButton, mrNo);
    no->setDefault(true);
    made = ButtonRow({yes, no});
  } else {
    QPushButton* ok = MakeOkButton(*this);
    ok->setObjectName("OK");
    made = ButtonRow({ok});
  }
  // ButtonRow's own stretch pushes the buttons right; here they stand in the middle.
  while (QLayoutItem* item = made->takeAt(0)) {
    if (QWidget* button = item->widget()) row.addWidget(button);
    delete item;
  }
  delete made;
}

void MessageDialog::FormShow() {
  const char* focus = kind_ == MessageKind::Confirmation ? "No" : "OK";
  if (auto* button = findChild<QPushButton*>(focus)) button->setFocus();
}

namespace {

int ShowMessage(MessageKind kind, const QString& text, const QString& caption) {
  // Over the dialog on top, or the main window: a message box is never a window of its own.
  QWidget* over = QApplication::activeModalWidget();
  if (!over || !over->isVisible()) over = QApplication::activeWindow();
  if (!over || !over->isVisible()) over = ProgramMainWindow();
  MessageDialog dialog(kind, text, over, caption);
  return dialog.ShowModal();
}

}  // namespace

void MessageDlg(MessageKind kind, const QString& text, const QString& caption) {
  ShowMessage(kind, text, caption);
}

bool ConfirmDlg(const QString& text, const QString& caption) {
  return ShowMessage(MessageKind::Confirmation, text, caption) == mrYes;
}

}  // namespace trivek
