// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace trivek {

// How a modal dialog ended: the numbers the forms and the commands of the core agree on.
enum DialogResult : int {
  mrNone = 0,  // not ended by the user (the program ended while it was open)
  mrOk = 1,
  mrCancel = 2,  // also the close box and Escape
  mrRetry = 4,   // the teacher prompt's "ask again"
};

}  // namespace trivek
