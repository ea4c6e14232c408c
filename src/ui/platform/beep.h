#pragma once

namespace trivek {

// The standard beep.
void MessageBeep();

}  // namespace trivek
