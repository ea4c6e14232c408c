// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/reading_memo.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QWidget>

namespace trivek {

namespace {

// Keeps the scroll bar beside a memo in step with the memo's own (hidden) one, and hands it
// the wheel: a disabled widget ignores the wheel, but its event filters still see it.
class BarFollower : public QObject {
 public:
  BarFollower(QScrollBar& bar, QScrollBar& own, QObject* parent)
      : QObject(parent), bar_(bar), own_(own) {
    // The memo sets its page step right after the range: followed once more when it has.
    connect(&own_, &QScrollBar::rangeChanged, this, &BarFollower::Follow);
    connect(&own_, &QScrollBar::rangeChanged, this, &BarFollower::Follow, Qt::QueuedConnection);
    connect(&own_, &QScrollBar::valueChanged, &bar_, &QScrollBar::setValue);
    connect(&bar_, &QScrollBar::valueChanged, &own_, &QScrollBar::setValue);
  }

  // The range, the page (known once the memo has laid out its text) and the place.
  void Follow() {
    bar_.setRange(own_.minimum(), own_.maximum());
    bar_.setPageStep(own_.pageStep());
    bar_.setSingleStep(own_.singleStep());
    bar_.setValue(own_.value());
    bar_.setVisible(own_.maximum() > own_.minimum());
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Wheel:
        if (!bar_.isVisible()) break;
        QApplication::sendEvent(&bar_, event);
        return true;
      case QEvent::Resize:
      case QEvent::Show:
        QMetaObject::invokeMethod(this, &BarFollower::Follow, Qt::QueuedConnection);
        break;
      default:
        break;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QScrollBar& bar_;
  QScrollBar& own_;
};

void ReadsAsEnabled(QWidget& control) {
  QPalette palette = control.palette();
  for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::Base}) {
    palette.setColor(QPalette::Disabled, role, palette.color(QPalette::Active, role));
  }
  control.setPalette(palette);
}

}  // namespace

QWidget* MakeReadingMemo(QPlainTextEdit& memo, QSize size) {
  auto* holder = new QWidget(memo.parentWidget());
  holder->setObjectName(memo.objectName() + "Holder");
  holder->setFixedSize(size);
  memo.setParent(holder);
  memo.setReadOnly(true);
  memo.setEnabled(false);
  memo.setFocusPolicy(Qt::NoFocus);
  memo.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ReadsAsEnabled(memo);

  auto* bar = new QScrollBar(Qt::Vertical, holder);
  bar->setObjectName(memo.objectName() + "Bar");
  bar->setFocusPolicy(Qt::NoFocus);
  bar->hide();
  auto* follower = new BarFollower(*bar, *memo.verticalScrollBar(), holder);
  memo.installEventFilter(follower);
  memo.viewport()->installEventFilter(follower);

  auto* layout = new QHBoxLayout(holder);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(&memo, 1);
  layout->addWidget(bar);
  return holder;
}

}  // namespace trivek
