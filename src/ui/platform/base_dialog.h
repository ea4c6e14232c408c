// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QPointer>
#include <functional>

#include "core/1_base/modal_result.h"

class QPushButton;
class QTimer;
class QScrollArea;

namespace trivek {

// Base of every dialog of the program. Runs FormShow and FormActivate when the dialog is shown
// and activated, lets FormClose refuse the closing, and runs its modal loop itself, so that a
// dialog can be hidden for a while (to show a message) without ending that loop. The close box
// and Escape end the dialog with mrCancel; accept() with mrOk.
class BaseDialog : public QDialog {
  Q_OBJECT

 public:
  explicit BaseDialog(QWidget* parent = nullptr);
  ~BaseDialog() override;

  // Shows the dialog modally and returns its result (mrOk, mrCancel, ...; mrNone when the
  // program ended while it was open).
  DialogResult ShowModal();
  int exec() override { return ShowModal(); }

  // Ends the modal run with `result`, unless FormClose refuses.
  void done(int result) override;
  void reject() override { done(mrCancel); }

  // The result being set while FormClose runs, and the last result afterwards.
  DialogResult ModalResult() const { return modalResult_; }

  // Hides the dialog while `work` runs (typically a message box) and shows it again; the modal
  // run goes on, so the caller of ShowModal sees nothing of it.
  void HideWhile(const std::function<void()>& work);

  // Ends the modal run as done() does, but leaves the window on screen for the next ShowModal,
  // which then runs what a new showing runs (FormShow, the placing) on the window still there.
  // A dialog shown again and again in a row (the question screen, once per question) thus
  // never leaves the screen between its runs; HideKept takes it away when the row ends.
  void DoneKeepingShown(int result);
  void HideKept();

  int HelpContext() const { return helpContext_; }
  void SetHelpContext(int context) { helpContext_ = context; }

  // Whether a modal run has been ended but its loop has not returned yet. The script runner
  // waits for that before it plays the next step.
  static bool AnyModalRunEnding();

 protected:
  // Called each time the dialog is shown, after the dialog font ("MS Sans Serif", 8 points,
  // bold) has been set and every edit without a validator has got the Windows-1251 one.
  virtual void FormShow() {}
  // Called each time the dialog becomes the active window within the program: when it is shown
  // and when it comes back from another window of the program, not when the user comes back
  // from another program.
  virtual void FormActivate() {}
  // Called when the dialog is about to close; set `allow` to false to keep it open.
  virtual void FormClose(bool& allow) { (void)allow; }

  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct ModalRun;

  // FormClose's say on ending with `result`; ModalResult keeps its value when it refuses.
  bool MayClose(int result);
  // Ends the running ShowModal's loop.
  void EndRun();
  // What every showing runs on the dialog: the edits' and labels' rules, the font, FormShow and
  // the default button.
  void Showing();
  // Tells the dialog, still on screen, that it is shown anew.
  void ShowAgain();
  // Sizes and, when it must, rebuilds the dialog to fit into its screen's room.
  void FitOnScreen();

  QPushButton* FindDefaultButton() const;
  void KeepFromMinimising();
  void PlaceAgainIfOff();
  void CheckPlaceWhileFramed();
  void RestoreDefaultButton();
  void FocusFirstControl();

  QPointer<QScrollArea> scroller_;        // holds the controls once the screen was too small
  QPointer<QPushButton> defaultButton_;  // the button made default when the dialog was built
  bool placeChecked_ = true;             // whether this showing's place was checked once framed
  QTimer* placeTimer_ = nullptr;         // the checks of the place while the dialog is framed
  int placeChecksDone_ = 0;              // of this showing's timed checks
  DialogResult modalResult_ = mrNone;
  int helpContext_ = 0;
  ModalRun* run_ = nullptr;
  bool fitPending_ = false;  // a fitting on the screen is queued after the dialog grew
  bool kept_ = false;  // left on screen by DoneKeepingShown
};

}  // namespace trivek
