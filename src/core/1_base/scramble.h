// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace trivek {

// XORs every byte before the first zero with the installation's mask, in place, and returns
// the buffer. Applying it twice restores the text; the zero and what follows stay untouched.
char* ScrambleText(char* text);

}  // namespace trivek
