// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>

class QPlainTextEdit;
class QWidget;

namespace trivek {

// Makes `memo` a memo for reading only, as the quiz shows its question and explanation:
// disabled, so that nobody edits, selects or tabs into it, yet in the colours of an enabled
// one; and scrolled, when its text runs on, by a scroll bar beside it (object name: the memo's
// and "Bar") and by the mouse wheel over it. Returns the widget of `size` that holds the memo
// and its scroll bar, to be laid out in the memo's place.
QWidget* MakeReadingMemo(QPlainTextEdit& memo, QSize size);

}  // namespace trivek
