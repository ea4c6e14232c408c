// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace trivek {

// The standard beep.
void MessageBeep();

}  // namespace trivek
