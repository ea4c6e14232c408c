// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/script/script_player.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <cstddef>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <system_error>

#include "core/4_program/program_state.h"
#include "core/5_commands/shell/viewer_command.h"
#include "ui/platform/bank_folder_watch.h"
#include "ui/platform/base_dialog.h"
#include "ui/platform/clock_refresh.h"
#include "ui/platform/doc_folder.h"
#include "ui/platform/message_dialog.h"
#include "ui/platform/running_program.h"
#include "ui/platform/win_exec.h"
#include "ui/script/script_checks.h"
#include "ui/script/simulated_clock.h"

// Sends a key to the shortcut map first, as a key from the window system would go; true when
// a shortcut took it. Exported by Qt GUI for its test library.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k,
                                               Qt::KeyboardModifiers mods,
                                               const QString& text = QString(),
                                               bool autorep = false, ushort count = 1);

namespace trivek {

namespace {

// Closing what a finished script left open gives up after this many windows.
constexpr int MaxCloseTries = 100;

QString Q(const std::string& utf8) {
  return QString::fromStdString(utf8);
}
std::string U(const QString& text) {
  return text.toStdString();
}

std::string Quoted(const QString& text) {
  std::string out = "\"";
  for (char c : U(text)) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + '"';
}

std::string QuotedList(const QStringList& lines) {
  std::string out;
  for (const QString& line : lines) out += (out.empty() ? "" : " ") + Quoted(line);
  return out.empty() ? "no lines" : out;
}

QWidget* FindWidget(QWidget& top, const std::string& name) {
  if (top.objectName() == Q(name)) return &top;
  return top.findChild<QWidget*>(Q(name));
}

QAction* FindAction(QWidget& top, const std::string& name) {
  return top.findChild<QAction*>(Q(name));
}

// The item whose submenu holds `item`; null for an item of the menu bar.
QAction* ParentMenuItem(const QAction& item) {
  for (QObject* holder : item.associatedObjects()) {
    if (auto* menu = qobject_cast<QMenu*>(holder)) return menu->menuAction();
  }
  return nullptr;
}

std::string Describe(const QWidget& top) {
  return std::string(top.metaObject()->className()) + " " + Quoted(top.windowTitle());
}

// Why a user could not operate `widget`; empty when they could.
std::string Unusable(const QWidget& widget, const std::string& name) {
  if (!widget.isVisible()) return name + " is not visible";
  if (!widget.isEnabled()) return name + " is disabled";
  return {};
}

// The whole text a control shows, as set (buttons keep their "&").
std::optional<QString> ControlText(const QObject& control) {
  if (auto* label = qobject_cast<const QLabel*>(&control)) return label->text();
  if (auto* edit = qobject_cast<const QLineEdit*>(&control)) return edit->text();
  if (auto* button = qobject_cast<const QAbstractButton*>(&control)) return button->text();
  if (auto* box = qobject_cast<const QGroupBox*>(&control)) return box->title();
  if (auto* memo = qobject_cast<const QPlainTextEdit*>(&control)) return memo->toPlainText();
  if (auto* memo = qobject_cast<const QTextEdit*>(&control)) return memo->toPlainText();
  if (auto* combo = qobject_cast<const QComboBox*>(&control)) return combo->currentText();
  if (auto* action = qobject_cast<const QAction*>(&control)) return action->text();
  if (auto* widget = qobject_cast<const QWidget*>(&control); widget && widget->isWindow()) {
    return widget->windowTitle();
  }
  const QVariant text = control.property("text");
  if (text.isValid()) return text.toString();
  return std::nullopt;
}

std::optional<QStringList> ControlLines(const QWidget& control) {
  if (auto* list = qobject_cast<const QListWidget*>(&control)) {
    QStringList lines;
    for (int k = 0; k < list->count(); ++k) lines << list->item(k)->text();
    return lines;
  }
  if (auto* combo = qobject_cast<const QComboBox*>(&control)) {
    QStringList lines;
    for (int k = 0; k < combo->count(); ++k) lines << combo->itemText(k);
    return lines;
  }
  std::optional<QString> text;
  if (auto* memo = qobject_cast<const QPlainTextEdit*>(&control)) text = memo->toPlainText();
  if (auto* memo = qobject_cast<const QTextEdit*>(&control)) text = memo->toPlainText();
  if (!text) return std::nullopt;
  if (text->isEmpty()) return QStringList();
  return text->split('\n');
}

// The line a list shows selected, -1 for none.
int SelectedLine(const QAbstractItemView& view) {
  const QModelIndex current = view.currentIndex();
  if (current.isValid() && view.selectionModel() && view.selectionModel()->isSelected(current)) {
    return current.row();
  }
  return -1;
}

void SendMouse(QWidget& target, QEvent::Type type, QPoint at) {
  const Qt::MouseButtons held =
      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
  QMouseEvent event(type, QPointF(at), QPointF(target.mapToGlobal(at)), Qt::LeftButton, held,
                    Qt::NoModifier);
  QApplication::sendEvent(&target, &event);
}

// A key press and release as a keyboard gives them: shortcuts first, then the widget (and
// its parents, while they ignore it).
void SendKey(QWidget& target, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
  if (qt_sendShortcutOverrideEvent(&target, 0, key, modifiers, text)) return;
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(&target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(&target, &release);
}

// The text a key types, if any.
QString KeyText(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  if (modifiers & ~Qt::ShiftModifier) return {};
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return QStringLiteral("\r");
    case Qt::Key_Escape:
      return QStringLiteral("\x1b");
    case Qt::Key_Tab:
      return QStringLiteral("\t");
    case Qt::Key_Backspace:
      return QStringLiteral("\b");
    default:
      break;
  }
  if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde) {
    const QChar c(key);
    return modifiers & Qt::ShiftModifier ? QString(c.toUpper()) : QString(c.toLower());
  }
  return {};
}

// The key code a typed character comes with (letters and digits as on the keyboard).
int KeyOfCharacter(QChar c) {
  const ushort code = c.toUpper().unicode();
  return code >= 0x20 && code <= 0x7E ? int{code} : int{Qt::Key_unknown};
}

void DumpControl(std::string& out, const QObject& control, const std::string& kind) {
  out += "      " + U(control.objectName()) + "  " + kind;
  if (auto* widget = qobject_cast<const QWidget*>(&control)) {
    if (auto lines = ControlLines(*widget)) {
      out += "  lines " + QuotedList(*lines);
    } else if (auto text = ControlText(control)) {
      out += "  " + Quoted(*text);
    }
    if (auto* box = qobject_cast<const QAbstractButton*>(widget); box && box->isCheckable()) {
      out += box->isChecked() ? "  checked" : "  unchecked";
    }
    out += widget->isEnabled() ? "  enabled" : "  disabled";
    out += widget->isVisible() ? "  visible" : "  hidden";
  } else if (auto* action = qobject_cast<const QAction*>(&control)) {
    out += "  " + Quoted(action->text());
    out += action->isEnabled() ? "  enabled" : "  disabled";
  }
  out += '\n';
}

}  // namespace

ScriptPlayer::ScriptPlayer(IRunningProgram& app, SimulatedClock& clock,
                           std::vector<ScriptStep> steps, Place place, std::ostream& out)
    : app_(app), clock_(clock), steps_(std::move(steps)), place_(std::move(place)), out_(out) {
  timer_.setSingleShot(true);
  timer_.setInterval(0);
  connect(&timer_, &QTimer::timeout, this, &ScriptPlayer::Tick);
  app_.SetCommandRunner([this](const std::string& commandLine) {
    started_.push_back(commandLine);
    return programsPresent_ ? weStarted : weFileNotFound;
  });
}

void ScriptPlayer::Start() {
  timer_.start();
}

QWidget* ScriptPlayer::Top() const {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  if (app_.Ended()) return nullptr;
  QWidget& main = app_.MainWindowWidget();
  return main.isVisible() ? &main : nullptr;
}

void ScriptPlayer::Tick() {
  ++progress_;
  if (app_.Ended()) return;  // what is left runs once the program is over
  // A dialog that has just been closed is still inside its loop: let the loop return (and
  // the code that opened the dialog go on) first.
  if (BaseDialog::AnyModalRunEnding()) {
    timer_.start();
    return;
  }
  // Let activation and other queued window events reach the program, as before user input.
  QCoreApplication::processEvents();
  if (app_.Ended()) return;
  if (closing_) {
    CloseWindows();
    return;
  }
  if (next_ == steps_.size()) {
    closing_ = true;
    timer_.start();
    return;
  }
  const ScriptStep& step = steps_[next_++];
  timer_.start();  // before the step: a modal window it opens runs its own loop
  Begin(step);
  const StepOutcome outcome = Perform(step);
  Report(step, outcome);
  if (!outcome.Held) {
    failed_ = true;
    closing_ = true;
  }
}

void ScriptPlayer::CloseWindows() {
  timer_.start();
  if (++closeTries_ > MaxCloseTries) {
    EndOpenLine();
    out_ << "      the program's windows would not close\n" << std::flush;
    failed_ = true;
    QCoreApplication::exit(0);
    return;
  }
  if (QWidget* modal = QApplication::activeModalWidget()) {
    // The question before an exit that loses results: the script is over, so yes.
    auto* message = qobject_cast<MessageDialog*>(modal);
    auto* yes = message ? message->findChild<QAbstractButton*>("Yes") : nullptr;
    if (yes && message->Kind() == MessageKind::Confirmation) {
      yes->click();
    } else {
      modal->close();
    }
  } else {
    app_.MainWindowWidget().close();
  }
}

int ScriptPlayer::Finish(int exitCode) {
  timer_.stop();
  for (; !failed_ && !closing_ && next_ < steps_.size(); ++next_) {
    const ScriptStep& step = steps_[next_];
    StepOutcome outcome;
    if (step.Kind != StepKind::ExpectExit) {
      outcome = {false, "the program has ended (exit code " + std::to_string(exitCode) + ")"};
    } else if (step.Number != exitCode) {
      outcome = {false, "exit code " + std::to_string(exitCode)};
    }
    Report(step, outcome);
    if (!outcome.Held) failed_ = true;
  }
  return failed_ ? 1 : 0;
}

void ScriptPlayer::Begin(const ScriptStep& step) {
  EndOpenLine();
  out_ << Heading(step) << std::flush;
  open_ = &step;
}

// "line 7: click OKBitBtn", and inside a repeat "line 7 (pass 3): click OKBitBtn".
std::string ScriptPlayer::Heading(const ScriptStep& step) {
  std::string heading = "line " + std::to_string(step.Line);
  if (step.Pass != 0) heading += " (pass " + std::to_string(step.Pass) + ")";
  return heading + ": " + step.Source;
}

void ScriptPlayer::EndOpenLine() {
  if (open_) out_ << '\n';
  open_ = nullptr;
}

void ScriptPlayer::Report(const ScriptStep& step, const StepOutcome& outcome) {
  // After a failure the windows are closed: the steps that opened them say nothing more.
  if (failed_ && outcome.Held) {
    EndOpenLine();
    return;
  }
  // A step that opened a window is reported again after the steps played inside it.
  if (open_ != &step) {
    EndOpenLine();
    out_ << Heading(step);
  }
  open_ = nullptr;
  if (outcome.Held) {
    out_ << "  ok\n" << outcome.Note;
  } else {
    out_ << "  FAILED\n      expected: " << step.Source << "\n      found: " << outcome.Note
         << '\n';
  }
  out_ << std::flush;
}

// A row of the player's table: a step acts either against the window on top or without one.
struct ScriptPlayer::Play {
  StepKind Kind;
  StepOutcome (ScriptPlayer::*OnTop)(QWidget& top, const ScriptStep& step) = nullptr;
  StepOutcome (ScriptPlayer::*Anywhere)(const ScriptStep& step) = nullptr;
};

namespace {

// Every kind has its row, at the kind's own place. (That each row sets one handler is left to
// the eye: under GCC's undefined-behaviour sanitizer a member pointer's test for null is no
// constant expression.)
template <class Table>
constexpr bool OneRowAKindInOrder(const Table& table) {
  if (std::size(table) != StepKindCount) return false;
  for (std::size_t k = 0; k < std::size(table); ++k) {
    if (static_cast<std::size_t>(table[k].Kind) != k) return false;
  }
  return true;
}

}  // namespace

const ScriptPlayer::Play& ScriptPlayer::PlayOf(StepKind kind) {
  using K = StepKind;
  using P = ScriptPlayer;
  static constexpr Play Plays[] = {
      {.Kind = K::Menu, .Anywhere = &P::Menu},
      {.Kind = K::Click, .OnTop = &P::Click},
      {.Kind = K::Select, .OnTop = &P::Select},
      {.Kind = K::DblClick, .OnTop = &P::DblClick},
      {.Kind = K::Type, .OnTop = &P::Type},
      {.Kind = K::Check, .OnTop = &P::Check},
      {.Kind = K::Key, .OnTop = &P::Key},
      {.Kind = K::Close, .OnTop = &P::Close},
      {.Kind = K::Clock, .Anywhere = &P::Clock},
      {.Kind = K::Wait, .Anywhere = &P::Wait},
      {.Kind = K::BankRemove, .Anywhere = &P::Bank},
      {.Kind = K::BankFile, .Anywhere = &P::Bank},
      {.Kind = K::Programs, .Anywhere = &P::Programs},
      {.Kind = K::ExpectWindow, .OnTop = &P::ExpectWindow},
      {.Kind = K::ExpectText, .OnTop = &P::ExpectText},
      {.Kind = K::ExpectLines, .OnTop = &P::ExpectLines},
      {.Kind = K::ExpectCell, .OnTop = &P::ExpectCell},
      {.Kind = K::ExpectEnabled, .OnTop = &P::ExpectState},
      {.Kind = K::ExpectVisible, .OnTop = &P::ExpectState},
      {.Kind = K::ExpectChecked, .OnTop = &P::ExpectChecked},
      {.Kind = K::ExpectSelected, .OnTop = &P::ExpectSelected},
      {.Kind = K::ExpectFocus, .OnTop = &P::ExpectFocus},
      {.Kind = K::ExpectMessage, .OnTop = &P::ExpectMessage},
      {.Kind = K::ExpectExit, .Anywhere = &P::ExpectExit},
      {.Kind = K::ExpectColour, .OnTop = &P::ExpectColour},
      {.Kind = K::ExpectWhole, .OnTop = &P::ExpectWhole},
      {.Kind = K::ExpectRows, .OnTop = &P::ExpectRows},
      {.Kind = K::ExpectLevel, .OnTop = &P::ExpectLevel},
      {.Kind = K::ExpectDefault, .OnTop = &P::ExpectDefault},
      {.Kind = K::ExpectCentred, .OnTop = &P::ExpectCentred},
      {.Kind = K::ExpectLined, .OnTop = &P::ExpectLined},
      {.Kind = K::ExpectOnScreen, .OnTop = &P::ExpectOnScreen},
      {.Kind = K::ExpectStarted, .Anywhere = &P::ExpectStarted},
      {.Kind = K::Dump, .OnTop = &P::Dump},
  };
  static_assert(OneRowAKindInOrder(Plays), "the player's table follows StepKind");
  return Plays[static_cast<std::size_t>(kind)];
}

ScriptPlayer::StepOutcome ScriptPlayer::Perform(const ScriptStep& step) {
  const Play& play = PlayOf(step.Kind);
  if (play.Anywhere) return (this->*play.Anywhere)(step);
  QWidget* top = Top();
  if (!top) return {false, "no window on screen"};
  return (this->*play.OnTop)(*top, step);
}

ScriptPlayer::StepOutcome ScriptPlayer::Menu(const ScriptStep& step) {
  if (QWidget* modal = QApplication::activeModalWidget()) {
    return {false, "the menu is out of reach under the dialog " + Describe(*modal)};
  }
  QWidget* top = Top();
  if (!top) return {false, "the main window is not on screen"};
  QAction* item = FindAction(*top, step.Name);
  if (!item) return {false, "no menu item " + step.Name};
  if (item->menu()) return {false, step.Name + " opens a submenu, it is no command"};
  for (QAction* level = item; level; level = ParentMenuItem(*level)) {
    if (!level->isEnabled() || !level->isVisible()) {
      return {false, U(level->objectName()) + " is disabled"};
    }
  }
  item->trigger();
  return {};
}

ScriptPlayer::StepOutcome ScriptPlayer::Click(QWidget& top, const ScriptStep& step) {
  auto* button = qobject_cast<QAbstractButton*>(FindWidget(top, step.Name));
  if (!button) return {false, "no button " + step.Name + " in " + Describe(top)};
  if (auto why = Unusable(*button, step.Name); !why.empty()) return {false, why};
  button->click();
  return {};
}

ScriptPlayer::StepOutcome ScriptPlayer::Clock(const ScriptStep& step) {
  clock_.Set(step.Time);
  RefreshClocks();
  return {};
}

ScriptPlayer::StepOutcome ScriptPlayer::Wait(const ScriptStep& step) {
  clock_.Advance(TimeSpan(step.Milliseconds));
  RefreshClocks();
  return {};
}

ScriptPlayer::StepOutcome ScriptPlayer::Programs(const ScriptStep& step) {
  programsPresent_ = step.On;
  return {};
}

// Only after the program has ended (Finish) can its exit code be seen.
ScriptPlayer::StepOutcome ScriptPlayer::ExpectExit(const ScriptStep&) {
  return {false, "the program is still running"};
}

ScriptPlayer::StepOutcome ScriptPlayer::Select(QWidget& top, const ScriptStep& step) {
  return ClickLine(top, step, false);
}

ScriptPlayer::StepOutcome ScriptPlayer::DblClick(QWidget& top, const ScriptStep& step) {
  return ClickLine(top, step, true);
}

ScriptPlayer::StepOutcome ScriptPlayer::ClickLine(QWidget& top, const ScriptStep& step,
                                                  bool twice) {
  auto* view = qobject_cast<QAbstractItemView*>(FindWidget(top, step.Name));
  if (!view || !view->model()) return {false, "no list " + step.Name + " in " + Describe(top)};
  if (auto why = Unusable(*view, step.Name); !why.empty()) return {false, why};
  const QModelIndex index = view->model()->index(step.Number, 0, view->rootIndex());
  if (!index.isValid()) {
    return {false, step.Name + " has " + std::to_string(view->model()->rowCount()) + " lines"};
  }
  view->scrollTo(index);
  const QPoint at = view->visualRect(index).center();
  QWidget& viewport = *view->viewport();
  SendMouse(viewport, QEvent::MouseButtonPress, at);
  SendMouse(viewport, QEvent::MouseButtonRelease, at);
  if (twice) {
    SendMouse(viewport, QEvent::MouseButtonDblClick, at);
    SendMouse(viewport, QEvent::MouseButtonRelease, at);
  }
  return {};
}

ScriptPlayer::StepOutcome ScriptPlayer::Type(QWidget& top, const ScriptStep& step) {
  QWidget* control = FindWidget(top, step.Name);
  if (!control) return {false, "no edit " + step.Name + " in " + Describe(top)};
  if (auto why = Unusable(*control, step.Name); !why.empty()) return {false, why};
  const QString text = Q(step.Texts[0]);
  if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    if (edit->isReadOnly()) return {false, step.Name + " is read-only"};
    edit->setFocus(Qt::MouseFocusReason);
    edit->selectAll();
    if (text.isEmpty()) SendKey(*edit, Qt::Key_Delete, Qt::NoModifier, {});
    for (QChar c : text) SendKey(*edit, KeyOfCharacter(c), Qt::NoModifier, QString(c));
    return {};
  }
  if (auto* memo = qobject_cast<QPlainTextEdit*>(control); memo && !memo->isReadOnly()) {
    memo->setFocus(Qt::MouseFocusReason);
    memo->selectAll();
    memo->insertPlainText(text);
    return {};
  }
  return {false, step.Name + " is no edit that takes typing"};
}

ScriptPlayer::StepOutcome ScriptPlayer::Check(QWidget& top, const ScriptStep& step) {
  auto* box = qobject_cast<QAbstractButton*>(FindWidget(top, step.Name));
  if (!box || !box->isCheckable()) {
    return {false, "no check box or radio button " + step.Name + " in " + Describe(top)};
  }
  if (auto why = Unusable(*box, step.Name); !why.empty()) return {false, why};
  if (box->isChecked() != step.On) box->click();
  if (box->isChecked() != step.On) {
    return {false, step.Name + " stays " + (step.On ? "off" : "on") + " when clicked"};
  }
  return {};
}

ScriptPlayer::StepOutcome ScriptPlayer::Key(QWidget& top, const ScriptStep& step) {
  const QKeySequence sequence = QKeySequence::fromString(Q(step.Name), QKeySequence::PortableText);
  if (sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown) {
    return {false, "no key called " + step.Name};
  }
  const Qt::Key key = sequence[0].key();
  const Qt::KeyboardModifiers modifiers = sequence[0].keyboardModifiers();
  QWidget* target = top.focusWidget() ? top.focusWidget() : &top;
  SendKey(*target, key, modifiers, KeyText(key, modifiers));
  return {};
}

ScriptPlayer::StepOutcome ScriptPlayer::Close(QWidget& top, const ScriptStep&) {
  top.close();
  return {};
}

ScriptPlayer::StepOutcome ScriptPlayer::Bank(const ScriptStep& step) {
  const std::filesystem::path bank = place_.WorkDir / BankFileName;
  std::error_code error;
  BankFolderWatch* watch = app_.BankWatch();
  const std::uint64_t seen = watch ? watch->Notices() : 0;
  if (step.Kind == StepKind::BankRemove) {
    const bool removed = std::filesystem::remove(bank, error);
    if (error) return {false, "cannot remove the bank: " + error.message()};
    if (!removed) return {};  // nothing changed, nothing to wait for
  } else {
    std::filesystem::path source(step.Texts[0]);
    if (source.is_relative()) source = place_.ScriptDir / source;
    std::filesystem::copy_file(source, bank, std::filesystem::copy_options::overwrite_existing,
                               error);
    if (error) return {false, "cannot copy " + source.string() + ": " + error.message()};
  }
  // The program learns of the change from the kernel's notice: the next step waits until the
  // watch has it, so that no step runs before a user could.
  if (watch && !watch->AwaitNotice(seen, bankNoticeWait_)) {
    return {false, "the bank watch had no notice of the change"};
  }
  return {};
}

ScriptPlayer::StepOutcome ScriptPlayer::ExpectWindow(QWidget& top, const ScriptStep& step) {
  if (top.windowTitle() == Q(step.Texts[0])) return {};
  return {false, Describe(top)};
}

ScriptPlayer::StepOutcome ScriptPlayer::ExpectText(QWidget& top, const ScriptStep& step) {
  QObject* control = FindWidget(top, step.Name);
  if (!control) control = FindAction(top, step.Name);
  if (!control) return {false, "no control " + step.Name + " in " + Describe(top)};
  const std::optional<QString> text = ControlText(*control);
  if (!text) return {false, step.Name + " shows no text"};
  if (*text == Q(step.Texts[0])) return {};
  return {false, Quoted(*text)};
}

ScriptPlayer::StepOutcome ScriptPlayer::ExpectLines(QWidget& top, const ScriptStep& step) {
  QWidget* control = FindWidget(top, step.Name);
  if (!control) return {false, "no list or memo " + step.Name + " in " + Describe(top)};
  const std::optional<QStringList> lines = ControlLines(*control);
  if (!lines) return {false, step.Name + " has no lines"};
  QStringList expected;
  for (const std::string& line : step.Texts) expected << Q(line);
  if (*lines == expected) return {};
  return {false, QuotedList(*lines)};
}

ScriptPlayer::StepOutcome ScriptPlayer::ExpectCell(QWidget& top, const ScriptStep& step) {
  auto* grid = qobject_cast<QTableWidget*>(FindWidget(top, step.Name));
  if (!grid) return {false, "no table " + step.Name + " in " + Describe(top)};
  if (step.Number < 0 || step.Number >= grid->columnCount() || step.Row < 0 ||
      step.Row >= grid->rowCount()) {
    return {false, step.Name + " has " + std::to_string(grid->columnCount()) + " columns and " +
                       std::to_string(grid->rowCount()) + " rows"};
  }
  const QTableWidgetItem* item = grid->item(step.Row, step.Number);
  const QString text = item ? item->text() : QString();
  if (text == Q(step.Texts[0])) return {};
  return {false, Quoted(text)};
}

ScriptPlayer::StepOutcome ScriptPlayer::ExpectState(QWidget& top, const ScriptStep& step) {
  const bool enabled = step.Kind == StepKind::ExpectEnabled;
  std::optional<bool> state;
  if (QWidget* widget = FindWidget(top, step.Name)) {
    state = enabled ? widget->isEnabled() : widget->isVisible();
  } else if (QAction* action = FindAction(top, step.Name)) {
    state = enabled ? action->isEnabled() : action->isVisible();
  }
  if (!state) return {false, "no control " + step.Name + " in " + Describe(top)};
  if (*state == step.On) return {};
  return {false, step.Name + (enabled ? (*state ? " enabled" : " disabled")
                                      : (*state ? " visible" : " hidden"))};
}

ScriptPlayer::StepOutcome ScriptPlayer::ExpectChecked(QWidget& top, const ScriptStep& step) {
  auto* box = qobject_cast<QAbstractButton*>(FindWidget(top, step.Name));
  if (!box || !box->isCheckable()) {
    return {false, "no check box or radio button " + step.Name + " in " + Describe(top)};
  }
  if (box->isChecked() == step.On) return {};
  return {false, step.Name + (box->isChecked() ? " on" : " off")};
}

ScriptPlayer::StepOutcome ScriptPlayer::ExpectSelected(QWidget& top, const ScriptStep& step) {
  auto* view = qobject_cast<QAbstractItemView*>(FindWidget(top, step.Name));
  if (!view) return {false, "no list " + step.Name + " in " + Describe(top)};
  const int line = SelectedLine(*view);
  if (line == step.Number) return {};
  return {false, line < 0 ? "no line selected" : "line " + std::to_string(line)};
}

ScriptPlayer::StepOutcome ScriptPlayer::ExpectFocus(QWidget& top, const ScriptStep& step) {
  if (!FindWidget(top, step.Name))
    return {false, "no control " + step.Name + " in " + Describe(top)};
  // The window's own record of its focused control, whether or not the window is active.
  const QWidget* focused = top.focusWidget();
  if (focused && focused->objectName().toStdString() == step.Name) return {};
  if (!focused) return {false, "no control has the focus"};
  const std::string name = focused->objectName().isEmpty()
                               ? std::string("a ") + focused->metaObject()->className()
                               : focused->objectName().toStdString();
  return {false, "the focus on " + name};
}

// "{WorkFolder}" in the expected text stands for the folder the program runs in, and
// "{CourseFolder}" for where the installed course lives.
ScriptPlayer::StepOutcome ScriptPlayer::ExpectMessage(QWidget& top, const ScriptStep& step) {
  auto* message = qobject_cast<MessageDialog*>(&top);
  if (!message) return {false, Describe(top)};
  const char* kinds[] = {"error", "information", "warning", "confirmation"};
  const std::string kind = kinds[static_cast<int>(message->Kind())];
  QString expected = Q(step.Texts[0]);
  expected.replace(
      "{WorkFolder}",
      QDir::toNativeSeparators(QDir::cleanPath(QString::fromStdString(place_.WorkDir.string()))));
  expected.replace("{CourseFolder}", QDir::toNativeSeparators(InstalledCourseFolder()));
  if (kind == step.Name && message->Text() == expected) return {};
  return {false, kind + " " + Quoted(message->Text())};
}

ScriptPlayer::StepOutcome ScriptPlayer::ExpectColour(QWidget& top, const ScriptStep& step) {
  auto* label = qobject_cast<QLabel*>(FindWidget(top, step.Name));
  if (!label) return {false, "no label " + step.Name + " in " + Describe(top)};
  const QString colour = label->palette().color(label->foregroundRole()).name(QColor::HexRgb);
  if (colour.compare(Q(step.Texts[0]), Qt::CaseInsensitive) == 0) return {};
  return {false, U(colour.toUpper())};
}

ScriptPlayer::StepOutcome ScriptPlayer::ExpectWhole(QWidget& top, const ScriptStep& step) {
  QWidget* control = FindWidget(top, step.Name);
  if (!control) return {false, "no control " + step.Name + " in " + Describe(top)};
  if (auto problem = WholeTextProblem(*control); !problem.empty()) {
    return {false, step.Name + ": " + problem};
  }
  return {};
}

ScriptPlayer::StepOutcome ScriptPlayer::ExpectRows(QWidget& top, const ScriptStep& step) {
  auto* grid = qobject_cast<QTableView*>(FindWidget(top, step.Name));
  if (!grid || !grid->model()) return {false, "no table " + step.Name + " in " + Describe(top)};
  const int shown = RowsShownWhole(*grid);
  if (shown == step.Number) return {};
  return {false, std::to_string(shown) + " rows shown whole"};
}

ScriptPlayer::StepOutcome ScriptPlayer::ExpectLevel(QWidget& top, const ScriptStep& step) {
  auto* left = qobject_cast<QTableView*>(FindWidget(top, step.Name));
  auto* right = qobject_cast<QTableView*>(FindWidget(top, step.Texts[0]));
  if (!left || !right || !left->model() || !right->model()) {
    return {false, "no tables " + step.Name + " and " + step.Texts[0] + " in " + Describe(top)};
  }
  const int row = FirstRowOutOfLine(*left, *right);
  if (row < 0) return {};
  return {false, "row " + std::to_string(row) + " stands at another height"};
}

ScriptPlayer::StepOutcome ScriptPlayer::ExpectDefault(QWidget& top, const ScriptStep& step) {
  if (!FindWidget(top, step.Name)) {
    return {false, "no control " + step.Name + " in " + Describe(top)};
  }
  const QPushButton* button = ButtonForEnter(top);
  if (!button) return {false, "Enter presses no button"};
  if (U(button->objectName()) == step.Name) return {};
  return {false, "Enter presses " + U(button->objectName())};
}

ScriptPlayer::StepOutcome ScriptPlayer::ExpectCentred(QWidget& top, const ScriptStep&) {
  QWidget& main = app_.MainWindowWidget();
  if (&top == &main) return {false, "the main window is on top"};
  if (!main.isVisible()) return {false, "the main window is not on screen"};
  constexpr int Slack = 1;  // halves of an odd difference round either way
  const int apart = CentreDistance(top, main);
  if (apart <= Slack) return {};
  const QRect frame = top.frameGeometry();
  return {false, std::to_string(apart) + " px off the main window's centre (at " +
                     std::to_string(frame.x()) + "," + std::to_string(frame.y()) + ")"};
}

ScriptPlayer::StepOutcome ScriptPlayer::ExpectOnScreen(QWidget& top, const ScriptStep&) {
  const std::string problem = OffScreenProblem(top);
  if (problem.empty()) return {};
  return {false, problem};
}

ScriptPlayer::StepOutcome ScriptPlayer::ExpectLined(QWidget& top, const ScriptStep& step) {
  QWidget* first = FindWidget(top, step.Name);
  QWidget* second = FindWidget(top, step.Texts[1]);
  if (!first || !second) {
    return {false, "no control " + (first ? step.Texts[1] : step.Name) + " in " + Describe(top)};
  }
  const std::optional<int> a = TextStartX(*first, Q(step.Texts[0]));
  const std::optional<int> b = TextStartX(*second, Q(step.Texts[2]));
  if (!a) return {false, step.Name + " shows no " + Quoted(Q(step.Texts[0]))};
  if (!b) return {false, step.Texts[1] + " shows no " + Quoted(Q(step.Texts[2]))};
  constexpr int Slack = 2;  // the glyphs' own side bearings
  if (std::abs(*a - *b) <= Slack) return {};
  return {false, "they start at x " + std::to_string(*a) + " and " + std::to_string(*b)};
}

// "{HelpFile}" in the expected line stands for the program's help file, as a command word.
ScriptPlayer::StepOutcome ScriptPlayer::ExpectStarted(const ScriptStep& step) {
  const bool any = startedChecked_ < started_.size();
  if (step.Texts.empty()) {
    if (!any) return {};
    return {false, "started " + Quoted(Q(started_[startedChecked_]))};
  }
  if (!any) return {false, "no program started"};
  const std::string found = started_[startedChecked_++];
  QString expected = Q(step.Texts[0]);
  expected.replace("{HelpFile}", Q(QuoteCommandWord(U(app_.HelpFile()))));
  if (Q(found) == expected) return {};
  return {false, "started " + Quoted(Q(found))};
}

ScriptPlayer::StepOutcome ScriptPlayer::Dump(QWidget& top, const ScriptStep&) {
  std::string out = "      window " + Describe(top) + '\n';
  for (const QWidget* widget : top.findChildren<QWidget*>()) {
    const QString name = widget->objectName();
    if (name.isEmpty() || name.startsWith("qt_")) continue;
    DumpControl(out, *widget, widget->metaObject()->className());
  }
  for (const QAction* action : top.findChildren<QAction*>()) {
    if (!action->objectName().isEmpty()) DumpControl(out, *action, "QAction");
  }
  return {true, out};
}

}  // namespace trivek
