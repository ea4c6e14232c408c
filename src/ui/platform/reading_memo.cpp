#include "ui/platform/reading_memo.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QWidget>

namespace trivek {

namespace {

// A disabled widget ignores the wheel, but its event filters still see it: the wheel goes to
// the scroll bar beside it.
class TWheelToBar : public QObject {
 public:
  TWheelToBar(QScrollBar& bar, QObject* parent) : QObject(parent), bar_(bar) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Wheel || !bar_.isVisible())
      return QObject::eventFilter(watched, event);
    QApplication::sendEvent(&bar_, event);
    return true;
  }

 private:
  QScrollBar& bar_;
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
  QScrollBar* own = memo.verticalScrollBar();
  // The memo's own bar keeps counting lines while hidden; the one beside it follows.
  QObject::connect(own, &QScrollBar::rangeChanged, bar, [bar, own](int minimum, int maximum) {
    bar->setRange(minimum, maximum);
    bar->setPageStep(own->pageStep());
    bar->setSingleStep(own->singleStep());
    bar->setVisible(maximum > minimum);
  });
  QObject::connect(own, &QScrollBar::valueChanged, bar, &QScrollBar::setValue);
  QObject::connect(bar, &QScrollBar::valueChanged, own, &QScrollBar::setValue);
  auto* wheel = new TWheelToBar(*bar, holder);
  memo.installEventFilter(wheel);
  memo.viewport()->installEventFilter(wheel);

  auto* layout = new QHBoxLayout(holder);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(&memo, 1);
  layout->addWidget(bar);
  return holder;
}

}  // namespace trivek
