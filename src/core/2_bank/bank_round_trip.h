// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/2_bank/bank_validation.h"

namespace trivek {

// What keeps a sound bank (ValidateBank found nothing) from coming back byte for byte when it
// is written as GIFT and built again: a text GIFT does not carry as it is (blanks at its ends,
// an empty title or alternative), a limit of the course the bank goes beyond (an alternative
// longer than 80 bytes), a question text without its number, a mask byte inside a stored text,
// bytes after the zero of a title field. Empty when the round trip gives the same bytes; the
// course tool refuses to check or dump a bank otherwise, so that a dump always builds back.
std::vector<BankProblem> RoundTripProblems(std::span<const std::uint8_t> bank);

}  // namespace trivek
