// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/quiz/question_dialog.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/platform/beep.h"
#include "ui/platform/clock_refresh.h"
#include "ui/platform/dialog_buttons.h"
#include "ui/platform/fonts.h"
#include "ui/platform/glyphs.h"
#include "ui/platform/list_box.h"
#include "ui/platform/message_dialog.h"
#include "ui/platform/reading_memo.h"
#include "ui/platform/text.h"
#include "ui/quiz/explanation_dialog.h"
#include "ui/quiz/topic_summary_dialog.h"

namespace trivek {

namespace {

// The question and the alternatives get the width of an 80-character alternative; the memo
// holds most questions without scrolling.
constexpr int ContentWidth = 660;
constexpr int QuestMemoHeight = 190;
constexpr int ItemHeight = 16;
constexpr int AnswerAreaHeight = 120;

QLabel* NamedLabel(QWidget* parent, const char* name, const QString& text = {}) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  return label;
}

QLabel* StatusPanel(QWidget* parent, const char* name, Qt::Alignment alignment) {
  QLabel* panel = NamedLabel(parent, name);
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setAlignment(alignment | Qt::AlignVCenter);
  panel->setMinimumHeight(20);
  return panel;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  return button;
}

}  // namespace

QuestionDialog::QuestionDialog(const IClock& clock, ExplanationDialog& extAnswForm,
                               TopicSummaryDialog& taskResForm, QWidget* parent)
    : BaseDialog(parent),
      clock_(clock),
      clockTimer_(MakeClockRefreshTimer(*this)),
      extAnswForm_(extAnswForm),
      taskResForm_(taskResForm) {
  setObjectName("QuestForm");
  setWindowTitle("Контроль");

  QWidget* caption = BuildCaption();
  QWidget* question = BuildQuestion();
  QWidget* alternatives = BuildAlternatives();
  Bevel2 = new QFrame(this);
  Bevel2->setObjectName("Bevel2");
  Bevel2->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  QLayout* buttons = BuildButtons();
  QWidget* statusLine = BuildStatusLine();

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(caption);
  layout->addWidget(question);
  layout->addWidget(alternatives);
  layout->addWidget(Bevel2);
  layout->addLayout(buttons);
  layout->addWidget(statusLine);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(clockTimer_, &QTimer::timeout, this, &QuestionDialog::RefreshClock);
}

// The topic's title over the question.
QWidget* QuestionDialog::BuildCaption() {
  Bevel1 = new QFrame(this);
  Bevel1->setObjectName("Bevel1");
  Bevel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  TaskLabel = NamedLabel(Bevel1, "TaskLabel");
  TaskLabel->setFixedWidth(ContentWidth);
  TaskLabel->setWordWrap(true);
  auto* caption = new QVBoxLayout(Bevel1);
  caption->setContentsMargins(8, 6, 8, 6);
  caption->addWidget(TaskLabel);
  return Bevel1;
}

QWidget* QuestionDialog::BuildQuestion() {
  GroupBox1 = new QGroupBox(this);
  GroupBox1->setObjectName("GroupBox1");
  QuestMemo = new QPlainTextEdit(GroupBox1);
  QuestMemo->setObjectName("QuestMemo");
  QWidget* questMemoHolder = MakeReadingMemo(*QuestMemo, QSize(ContentWidth, QuestMemoHeight));
  auto* question = new QVBoxLayout(GroupBox1);
  question->addWidget(questMemoHolder);
  return GroupBox1;
}

// The list of alternatives, and the judgement of an answer with the right answer.
QWidget* QuestionDialog::BuildAlternatives() {
  // The judgement labels take the place of the list: only one of the two shows at a time.
  GroupBox2 = new QGroupBox(this);
  GroupBox2->setObjectName("GroupBox2");
  GroupBox2->setFixedHeight(AnswerAreaHeight + 24);
  Label1 = NamedLabel(GroupBox2, "Label1", "Альтернативы ответов");
  AnswsLB = new ListBox(GroupBox2);
  AnswsLB->setObjectName("AnswsLB");
  AnswsLB->setUniformItemSizes(true);
  AnswsLB->setFixedSize(ContentWidth,
                        ItemHeight * AlternativeCount + 2 * AnswsLB->frameWidth() + 4);
  Label1->setBuddy(AnswsLB);
  connect(AnswsLB, &ListBox::DblClick, this, &QuestionDialog::AnswsLBDblClick);
  LabelA1 = NamedLabel(GroupBox2, "LabelA1");
  LabelA2 = NamedLabel(GroupBox2, "LabelA2");
  LabelRA1 = NamedLabel(GroupBox2, "LabelRA1");
  LabelRA2 = NamedLabel(GroupBox2, "LabelRA2");
  for (QLabel* label : {LabelA2, LabelRA2}) {
    label->setFixedWidth(ContentWidth);
    label->setWordWrap(true);
    label->setIndent(16);
  }
  auto* answers = new QVBoxLayout(GroupBox2);
  answers->setSpacing(4);
  for (QWidget* control : std::initializer_list<QWidget*>{Label1, AnswsLB, LabelA1, LabelA2}) {
    answers->addWidget(control);
  }
  answers->addSpacing(6);
  answers->addWidget(LabelRA1);
  answers->addWidget(LabelRA2);
  answers->addStretch();
  return GroupBox2;
}

QLayout* QuestionDialog::BuildButtons() {
  OKBitBtn = MakeOkButton(*this);
  CanBitBtn = MakeCancelButton(*this);
  ForwBitBtn = Button(this, "ForwBitBtn", "Вперед");
  BackBitBtn = Button(this, "BackBitBtn", "Назад");
  InfBitBtn = Button(this, "InfBitBtn", "Инфо");
  InfBitBtn->setIcon(Glyph(QStyle::SP_MessageBoxInformation));
  // The kinds' own clicks end the run at once: here each button tells the driver first.
  for (QPushButton* button : {OKBitBtn, CanBitBtn}) button->disconnect(this);
  connect(OKBitBtn, &QPushButton::clicked, this, &QuestionDialog::OKBitBtnClick);
  connect(CanBitBtn, &QPushButton::clicked, this, &QuestionDialog::CanBitBtnClick);
  connect(ForwBitBtn, &QPushButton::clicked, this, &QuestionDialog::ForwBitBtnClick);
  connect(BackBitBtn, &QPushButton::clicked, this, &QuestionDialog::BackBitBtnClick);
  connect(InfBitBtn, &QPushButton::clicked, this, &QuestionDialog::InfBitBtnClick);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* button : {OKBitBtn, CanBitBtn, BackBitBtn, ForwBitBtn, InfBitBtn}) {
    button->setMinimumWidth(92);
    buttons->addWidget(button);
  }
  return buttons;
}

// The status line: the mode, the questions and answers so far, the score or the time left, and
// the time.
QWidget* QuestionDialog::BuildStatusLine() {
  Panel1 = new QFrame(this);
  Panel1->setObjectName("Panel1");
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  RegPanel = StatusPanel(Panel1, "RegPanel", Qt::AlignLeft);
  QuestPanel = StatusPanel(Panel1, "QuestPanel", Qt::AlignLeft);
  EstPanel = StatusPanel(Panel1, "EstPanel", Qt::AlignLeft);
  TimePanel = StatusPanel(Panel1, "TimePanel", Qt::AlignHCenter);
  auto* panels = new QHBoxLayout(Panel1);
  panels->setContentsMargins(3, 3, 3, 3);
  panels->setSpacing(3);
  panels->addWidget(RegPanel, 5);
  panels->addWidget(QuestPanel, 4);
  panels->addWidget(EstPanel, 5);
  panels->addWidget(TimePanel, 5);
  return Panel1;
}

QuestionAnswer QuestionDialog::ShowQuestionScreen(const QuestionScreen& screen) {
  Render(screen);
  // Closed by the close box, or ended under it as the program ends: no command, which cancels.
  command_ = QuizCommand::None;
  clockTimer_->start();
  ShowModal();
  clockTimer_->stop();
  return {command_, SelectedAnswer()};
}

void QuestionDialog::RefreshClock() {
  QLabel* panel = runningClock_.Mode == QuizMode::FinalControl ? EstPanel : TimePanel;
  panel->setText(Cp1251ToQString(RunningClockText(runningClock_, clock_.Now())));
}

void QuestionDialog::Render(const QuestionScreen& screen) {
  TaskLabel->setText(Cp1251ToQString(screen.Caption));
  QuestMemo->setPlainText(Cp1251ToQString(screen.QuestionText));
  AnswsLB->clear();
  for (const std::string& answer : screen.Alternatives) {
    auto* item = new QListWidgetItem(Cp1251ToQString(answer), AnswsLB);
    item->setSizeHint(QSize(0, ItemHeight));
  }
  extAnswForm_.SetText(screen.Explanation);

  const bool judged = screen.Area != AnswerArea::Alternatives;
  const bool rightShown = screen.Area == AnswerArea::JudgementAndRightAnswer;
  AnswsLB->setVisible(!judged);
  Label1->setVisible(!judged);
  LabelA1->setVisible(judged);
  LabelA2->setVisible(judged);
  LabelRA1->setVisible(rightShown);
  LabelRA2->setVisible(rightShown);
  LabelA1->setText(Cp1251ToQString(screen.Judgement));
  QPalette palette = LabelA1->palette();
  palette.setColor(QPalette::WindowText, QColor::fromRgb(0xFF000000u | screen.JudgementColor));
  LabelA1->setPalette(palette);
  LabelA2->setText(Cp1251ToQString(screen.ChosenAnswer));
  LabelRA1->setText(Cp1251ToQString(screen.RightAnswerHeading));
  LabelRA2->setText(Cp1251ToQString(screen.RightAnswer));

  RegPanel->setText(Cp1251ToQString(screen.ModeStatus));
  QuestPanel->setText(Cp1251ToQString(screen.ProgressStatus));
  EstPanel->setText(Cp1251ToQString(screen.StandingStatus));
  TimePanel->setText(Cp1251ToQString(screen.TimeStatus));
  runningClock_ = screen.Clock;

  buttons_ = screen.Buttons;
  OKBitBtn->setEnabled(buttons_.CanAnswer);
  CanBitBtn->setEnabled(buttons_.CanCancel);
  ForwBitBtn->setEnabled(buttons_.CanGoForward);
  BackBitBtn->setEnabled(buttons_.CanGoBack);
  InfBitBtn->setEnabled(buttons_.CanReadExplanation);
}

void QuestionDialog::FormShow() {
  QFont caption("System");
  caption.setPointSize(10);
  caption.setBold(true);
  TaskLabel->setFont(caption);
  QFont panels = DialogFont();
  panels.setBold(false);
  for (QLabel* panel : {RegPanel, QuestPanel, EstPanel, TimePanel}) panel->setFont(panels);

  if (buttons_.SelectFirstAnswer && AnswsLB->count() > 0) AnswsLB->setCurrentRow(0);
  (buttons_.Focus == QuestionFocus::Forward ? static_cast<QWidget*>(ForwBitBtn) : AnswsLB)
      ->setFocus();
}

int QuestionDialog::SelectedAnswer() const {
  const QList<QListWidgetItem*> selected = AnswsLB->selectedItems();
  return selected.isEmpty() ? -1 : AnswsLB->row(selected.front());
}

void QuestionDialog::ShowWarning(const std::string& text) {
  HideKept();
  MessageDlg(MessageKind::Warning, Cp1251ToQString(text));
}

void QuestionDialog::ShowSummary(const std::vector<std::string>& lines) {
  HideKept();
  TopicSummaryDialog& summary = taskResForm_;
  summary.SetLines(lines);
  summary.ShowModal();
}

void QuestionDialog::Beep() {
  MessageBeep();
}

void QuestionDialog::QuizEnded() {
  HideKept();
}

void QuestionDialog::CloseWith(QuizCommand command, DialogResult result) {
  command_ = command;
  // The quiz goes on to another screen: the window stays up for it.
  const bool goesOn = command == QuizCommand::Answer || command == QuizCommand::Forward ||
                      command == QuizCommand::Back;
  if (goesOn) {
    DoneKeepingShown(result);
  } else {
    done(result);
  }
}

void QuestionDialog::OKBitBtnClick() {
  CloseWith(QuizCommand::Answer, mrOk);
}

void QuestionDialog::ForwBitBtnClick() {
  CloseWith(QuizCommand::Forward, mrOk);
}

void QuestionDialog::BackBitBtnClick() {
  CloseWith(QuizCommand::Back, mrOk);
}

void QuestionDialog::CanBitBtnClick() {
  CloseWith(QuizCommand::Cancel, mrCancel);
}

void QuestionDialog::InfBitBtnClick() {
  // The extended answer stands in for the question screen while it is read.
  hide();
  extAnswForm_.ShowModal();
  CloseWith(QuizCommand::Info, mrOk);
}

void QuestionDialog::AnswsLBDblClick() {
  if (!OKBitBtn->isEnabled()) return;
  CloseWith(QuizCommand::Answer, mrOk);
}

}  // namespace trivek
