// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>

namespace trivek {

// Texts of these errors are Windows-1251, as every text of the core.

// The message shown when the bank is missing.
inline constexpr const char* MissingBankMessageUtf8 = "Не найден файл с исходными данными";

// The question bank is not where the program looks for it. Whoever catches it shows
// MissingBankMessageUtf8 and ends the program with exit code 0.
struct MissingBank : std::runtime_error {
  MissingBank() : std::runtime_error("missing bank") {}
};

// Anything else that ends a menu command with the default error handler: the bank cannot be
// opened or read, or breaks its layout. what() is the message without the final point.
struct CommandError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A bank that breaks its layout or limits. At start-up the program shows the text and ends.
struct BankError : CommandError {
  using CommandError::CommandError;
};

}  // namespace trivek
