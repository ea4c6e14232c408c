// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <exception>
#include <functional>

namespace trivek {

// The default error handler: the error's text followed by "." in an error box with the stop
// icon, captioned with the application title.
void ShowCommandError(const std::exception& error);

// Runs one command (a menu item's or a button's handler): an exception escaping it ends the
// command and goes to ShowCommandError; the program goes on. Qt must never see the exception.
void RunCommand(const std::function<void()>& command);

}  // namespace trivek
