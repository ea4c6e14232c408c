// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include "core/1_base/clock.h"

namespace trivek {

// The whole run of `trivek` on `clock`: its command line (--results-folder, --help, --version),
// the application object with the program's icon, the class's results folder (the option, else
// the system's setting) and the start-up to the end of the message loop. `begun`, when given, is
// called once the application object exists, before anything else is made. Returns the process
// exit code.
int ProgramMain(int argc, char** argv, IClock& clock, const std::function<void()>& begun = {});

}  // namespace trivek
