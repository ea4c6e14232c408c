// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/base_dialog.h"

#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <cstdlib>
#include <iterator>
#include <utility>
#include <vector>

#include "ui/platform/fonts.h"
#include "ui/platform/screen.h"
#include "ui/platform/text.h"

namespace trivek {

// One running ShowModal: its loop and whether done() has ended it.
struct BaseDialog::ModalRun {
  QEventLoop Loop;
  bool Ended = false;
};

namespace {

// Whether a dialog lost the activation to another program (no window of ours took it over):
// its coming back then is the program's activation, not the dialog's.
bool LeftForAnotherProgram = false;

// The modal runs in progress, innermost last. Only the GUI thread touches it.
std::vector<const BaseDialog*>& RunningDialogs() {
  static std::vector<const BaseDialog*> running;
  return running;
}

// Qt (6.4) ties a window to the application's focus tracking each time the window becomes the
// focus window, and unties it only when another window takes the focus from it. A dialog closed
// while it has the focus loses its platform window, which leaves the focus with no window and
// the tie in place: every run added one more, and each change of the focus object within the
// dialog was then tracked once per earlier run, so that a quiz cost more the longer the lesson
// ran. A window that is not the focus window has no tie to keep; its next activation makes the
// one it needs.
void UntieFromFocusTracking(QWindow* window) {
  if (!window || window == QGuiApplication::focusWindow()) return;
  static const QMetaMethod changed = QMetaMethod::fromSignal(&QWindow::focusObjectChanged);
  static const int tracking =
      QGuiApplication::staticMetaObject.indexOfSlot("_q_updateFocusObject(QObject*)");
  if (tracking < 0) return;
  QObject::disconnect(window, changed, qApp, QGuiApplication::staticMetaObject.method(tracking));
}

}  // namespace

// Fixed-size dialog windows whose title bar offers the system menu and the close box only.
BaseDialog::BaseDialog(QWidget* parent) : QDialog(parent) {
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

BaseDialog::~BaseDialog() {
  if (run_) run_->Loop.exit();
}

bool BaseDialog::AnyModalRunEnding() {
  for (const BaseDialog* dialog : RunningDialogs()) {
    if (dialog->run_ && dialog->run_->Ended) return true;
  }
  return false;
}

DialogResult BaseDialog::ShowModal() {
  if (run_) return mrNone;  // already running: a second run would never see its result
  ModalRun run;
  run_ = &run;
  modalResult_ = mrNone;
  // Set on a window kept on screen, it would wait for the next showing.
  if (windowModality() != Qt::ApplicationModal) setWindowModality(Qt::ApplicationModal);
  RunningDialogs().push_back(this);
  QPointer<BaseDialog> self(this);
  if (std::exchange(kept_, false) && isVisible()) {
    ShowAgain();
  } else {
    show();
  }
  if (!run.Ended) run.Loop.exec(QEventLoop::DialogExec);
  std::erase(RunningDialogs(), this);
  if (!self) return mrNone;
  run_ = nullptr;
  if (isVisible() && !kept_) hide();  // the program ended under the dialog
  return run.Ended ? modalResult_ : mrNone;
}

// What a showing does, for a window that is already there. A window of the same size stays
// where its showing put it, which is where a new showing would put it again; one whose contents
// changed its size is placed anew. Hiding and showing it instead would cost Qt more with every
// showing of the run (each one adds to what a change of the focus object notifies).
void BaseDialog::ShowAgain() {
  const QSize before = size();
  Showing();
  if (QLayout* own = layout()) own->activate();
  FitOnScreen();
  if (size() != before) CenterOver(*this, OutermostWindow(*this));
}

void BaseDialog::DoneKeepingShown(int result) {
  if (!MayClose(result)) return;
  setResult(result);
  kept_ = true;
  EndRun();
}

void BaseDialog::HideKept() {
  if (std::exchange(kept_, false)) hide();
}

void BaseDialog::done(int result) {
  if (!MayClose(result)) return;
  QDialog::done(result);
  UntieFromFocusTracking(windowHandle());
  EndRun();
}

bool BaseDialog::MayClose(int result) {
  const DialogResult previous = modalResult_;
  modalResult_ = static_cast<DialogResult>(result);
  bool allow = true;
  FormClose(allow);
  if (!allow) modalResult_ = previous;
  return allow;
}

void BaseDialog::EndRun() {
  if (run_) {
    run_->Ended = true;
    run_->Loop.exit();
  }
}

void BaseDialog::HideWhile(const std::function<void()>& work) {
  // Shown again even when `work` throws, or the modal run would go on with nothing on screen.
  struct ShowAgainGuard {
    BaseDialog& dialog;
    bool wasVisible;
    ~ShowAgainGuard() {
      if (wasVisible && !(dialog.run_ && dialog.run_->Ended)) dialog.show();
    }
  } showAgain{*this, isVisible()};
  hide();
  work();
}

void BaseDialog::showEvent(QShowEvent* event) {
  UntieFromFocusTracking(windowHandle());
  QDialog::showEvent(event);
  if (event->spontaneous()) return;  // restored from an icon: not a new showing
  Showing();
  // Placed once its texts and fonts have given it its size, before the window system maps it.
  if (QLayout* own = layout()) own->activate();
  FitOnScreen();
  CenterOver(*this, OutermostWindow(*this));
  placeChecked_ = false;
}

// A dialog larger than its screen's room (a small screen, a large scale factor) would put
// controls beyond the screen's edge. It shows them in a scroll area the size of that room
// instead, from the first showing that does not fit on; one that fits stays as it was built.
void BaseDialog::FitOnScreen() {
  const QSize room = RoomOnScreen(*this, OutermostWindow(*this));
  if (!scroller_) {
    QLayout* own = layout();
    if (!own) return;
    // A layout that only sets a least size has not sized the dialog yet: Qt gives it its size
    // hint when it maps it, within two thirds of the screen but never below that least size.
    const QSize least = size().expandedTo(minimumSize()).expandedTo(own->totalMinimumSize());
    if (least.width() <= room.width() && least.height() <= room.height()) return;
    QPointer<QWidget> focused = focusWidget();
    // The controls move within the same window, so that the tab order stays as it was.
    auto* scroller = new QScrollArea(this);
    scroller->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    scroller->setWidget(content);
    content->setLayout(own);  // takes the layout from the dialog, and the controls it holds
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (child == scroller || child->isWindow()) continue;
      const bool shown = !child->isHidden();  // placed by hand: moves along where it stood
      child->setParent(content);
      child->setVisible(shown);
    }
    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, 0);
    whole->addWidget(scroller);
    scroller->show();
    scroller_ = scroller;
    if (focused && !focused->hasFocus()) focused->setFocus(Qt::OtherFocusReason);
  }
  QWidget* content = scroller_->widget();
  if (QLayout* inner = content->layout()) inner->activate();
  content->resize(content->sizeHint().expandedTo(content->minimumSize()));
  // As large as the controls, within the room; a scroll bar takes room from the other side.
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroller_);
  QSize wanted = content->size();
  for (int pass = 0; pass < 2; ++pass) {
    const bool across = wanted.width() > room.width();
    const bool down = wanted.height() > room.height();
    wanted = content->size() + QSize(down ? bar : 0, across ? bar : 0);
  }
  setFixedSize(wanted.boundedTo(room));
}

// Controls a dialog makes while it is being shown join its layout only when Qt shows them, a
// moment later: the dialog grows then, and is fitted on its screen once it has grown.
void BaseDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  if (scroller_ || fitPending_ || !isVisible()) return;
  const QSize room = RoomOnScreen(*this, OutermostWindow(*this));
  if (width() <= room.width() && height() <= room.height()) return;
  fitPending_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        fitPending_ = false;
        if (!isVisible()) return;
        FitOnScreen();
        CenterOver(*this, OutermostWindow(*this));
      },
      Qt::QueuedConnection);
}

void BaseDialog::Showing() {
  // Every edit of the program takes only what Windows-1251 can hold.
  for (QLineEdit* edit : findChildren<QLineEdit*>()) {
    if (!edit->validator()) AcceptCp1251Only(*edit);
  }
  // Labels show bank texts and learners' names: a text that looks like markup is still text.
  for (QLabel* label : findChildren<QLabel*>()) {
    if (label->textFormat() == Qt::AutoText) label->setTextFormat(Qt::PlainText);
  }
  setFont(DialogFont());
  LeftForAnotherProgram = false;  // a dialog just shown is always activated anew
  if (!defaultButton_) defaultButton_ = FindDefaultButton();
  // A button focused when the last showing ended would still hold the focus, and with it the
  // default role (RestoreDefaultButton leaves a focused button alone). A new showing starts
  // where a fresh dialog starts; FormShow may then put the focus wherever it wants.
  if (auto* left = qobject_cast<QPushButton*>(focusWidget()); left && left != defaultButton_) {
    FocusFirstControl();
  }
  FormShow();
  RestoreDefaultButton();
}

// Where Qt puts the focus in a dialog shown for the first time: its first control in tab order.
void BaseDialog::FocusFirstControl() {
  for (QWidget* widget = nextInFocusChain(); widget && widget != this;
       widget = widget->nextInFocusChain()) {
    if (widget->window() == this && (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() &&
        widget->isVisibleTo(this)) {
      widget->setFocus(Qt::TabFocusReason);
      return;
    }
  }
  if (defaultButton_) defaultButton_->setFocus(Qt::OtherFocusReason);
}

// A window manager may minimise a modal dialog (and with it the main window) although the
// dialog asks for no minimise button; with no task bar nothing would bring either back. The
// dialog comes back at once, and the main window with it.
void BaseDialog::KeepFromMinimising() {
  if (!(windowState() & Qt::WindowMinimized) || !run_) return;
  QMetaObject::invokeMethod(
      this,
      [self = QPointer<BaseDialog>(this)] {
        if (!self || !self->run_ || !(self->windowState() & Qt::WindowMinimized)) return;
        if (auto* outer = const_cast<QWidget*>(OutermostWindow(*self))) {
          if (outer->isMinimized()) outer->showNormal();
        }
        self->showNormal();
        self->raise();
        self->activateWindow();
      },
      Qt::QueuedConnection);
}

QPushButton* BaseDialog::FindDefaultButton() const {
  for (QPushButton* button : findChildren<QPushButton*>()) {
    if (button->window() == this && button->isDefault()) return button;
  }
  return nullptr;
}

// A button that had the focus when the dialog was last closed may still count as the default
// (Qt gives the focused button the default role and takes it back only on a focus-out that a
// hidden window never gets). Each showing starts with the dialog's own default button, unless
// the showing put the focus on another button itself.
void BaseDialog::RestoreDefaultButton() {
  if (!defaultButton_) return;
  auto* focused = qobject_cast<QPushButton*>(focusWidget());
  if (focused && focused != defaultButton_ && focused->autoDefault()) return;
  for (QPushButton* button : findChildren<QPushButton*>()) {
    if (button != defaultButton_ && button->window() == this) button->setDefault(false);
  }
  defaultButton_->setDefault(true);
}

// Placed before the window manager had framed it, a dialog can land beside the middle when
// the frames were not known yet (a window manager slow to tell them): once it is shown and
// framed, it goes where it belongs.
void BaseDialog::PlaceAgainIfOff() {
  const QWidget* over = OutermostWindow(*this);
  if (!over || !isVisible()) return;
  // Not framed yet: nothing to go by.
  if (frameGeometry() == geometry() || over->frameGeometry() == over->geometry()) return;
  const QPoint apart = frameGeometry().center() - over->frameGeometry().center();
  if (std::abs(apart.x()) > 1 || std::abs(apart.y()) > 1) CenterOver(*this, over);
}

// The window manager may frame and place the dialog a little after it is active: it is looked
// at a few times during its first second. One timer per dialog, started anew by each showing:
// the checks of a showing already over have nothing left to look at, and a dialog shown many
// times a second (a lesson played by a script) would otherwise leave hundreds of them waiting
// in the event loop's timer list, which each new timer is sorted into.
void BaseDialog::CheckPlaceWhileFramed() {
  static constexpr int CheckAtMs[] = {150, 400, 1000};  // after the activation
  PlaceAgainIfOff();
  if (!placeTimer_) {
    placeTimer_ = new QTimer(this);
    placeTimer_->setSingleShot(true);
    placeTimer_->setTimerType(Qt::PreciseTimer);
    connect(placeTimer_, &QTimer::timeout, this, [this] {
      PlaceAgainIfOff();
      if (++placeChecksDone_ < static_cast<int>(std::size(CheckAtMs))) {
        placeTimer_->start(CheckAtMs[placeChecksDone_] - CheckAtMs[placeChecksDone_ - 1]);
      }
    });
  }
  placeChecksDone_ = 0;
  placeTimer_->start(CheckAtMs[0]);
}

void BaseDialog::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange) {
    KeepFromMinimising();
    return;
  }
  if (event->type() != QEvent::ActivationChange) return;
  if (isActiveWindow() && !std::exchange(placeChecked_, true)) CheckPlaceWhileFramed();
  if (!isActiveWindow()) {
    // By now the window that takes over is known: none means another program has it. A dialog
    // hidden or closing hands over to windows of ours.
    if (isVisible()) LeftForAnotherProgram = QGuiApplication::focusWindow() == nullptr;
    return;
  }
  if (std::exchange(LeftForAnotherProgram, false)) return;
  FormActivate();
  RestoreDefaultButton();
}

}  // namespace trivek
