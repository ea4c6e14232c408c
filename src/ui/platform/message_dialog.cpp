#include "ui/platform/message_dialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "ui/platform/glyphs.h"

namespace trivek {

namespace {

QStyle::StandardPixmap IconOf(TMsgKind kind) {
  switch (kind) {
    case TMsgKind::Error:
      return QStyle::SP_MessageBoxCritical;
    case TMsgKind::Warning:
      return QStyle::SP_MessageBoxWarning;
    case TMsgKind::Information:
      break;
  }
  return QStyle::SP_MessageBoxInformation;
}

// Long texts wrap at about this width, short ones keep one line.
constexpr int WrapWidth = 420;

}  // namespace

QString MessageCaption(TMsgKind kind) {
  switch (kind) {
    case TMsgKind::Error:
      return QStringLiteral("Error");
    case TMsgKind::Warning:
      return QStringLiteral("Warning");
    case TMsgKind::Information:
      break;
  }
  return QStringLiteral("Information");
}

TMessageDialog::TMessageDialog(TMsgKind kind, const QString& text, QWidget* parent,
                               const QString& caption)
    : TBaseDialog(parent), kind_(kind), text_(new QLabel(text, this)) {
  setObjectName("MessageDialog");
  setWindowTitle(caption.isEmpty() ? MessageCaption(kind) : caption);

  auto* icon = new QLabel(this);
  icon->setObjectName("Image");
  const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
  icon->setPixmap(Glyph(IconOf(kind)).pixmap(side, side));
  icon->setAlignment(Qt::AlignTop);

  text_->setObjectName("Message");
  text_->setTextFormat(Qt::PlainText);
  if (text_->fontMetrics().horizontalAdvance(text) > WrapWidth) {
    text_->setWordWrap(true);
    text_->setMinimumWidth(WrapWidth);
  }

  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("OK");
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, [this] { done(mrOk); });

  auto* body = new QHBoxLayout;
  body->addWidget(icon);
  body->addSpacing(8);
  body->addWidget(text_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body);
  layout->addSpacing(6);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString TMessageDialog::Text() const {
  return text_->text();
}

void TMessageDialog::FormShow() {
  if (auto* ok = findChild<QPushButton*>("OK")) ok->setFocus();
}

void MessageDlg(TMsgKind kind, const QString& text, const QString& caption) {
  QWidget* over = QApplication::activeModalWidget();
  if (!over) over = QApplication::activeWindow();
  TMessageDialog dialog(kind, text, over, caption);
  dialog.ShowModal();
}

}  // namespace trivek
