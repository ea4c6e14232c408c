// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace trivek {

// Gives every window of the program the Trivek icon, from the program's resources (the sizes
// rendered from its SVG). Needs the application object.
void SetProgramIcon();

}  // namespace trivek
