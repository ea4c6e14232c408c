// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/1_base/clock.h"

namespace trivek {

// One step of a trivek-script scenario. Each line of a script holds one step; a "#" that
// opens the line or stands alone ("step  # note") starts a comment; texts stand in double quotes
// (UTF-8, with \" and \\, and \n for a line break). The parser's table maps each verb to its kind
// (script_parser.cpp); the player's has one row a kind, in this order (script_player.cpp).
enum class StepKind {
  Menu,            // menu NAME
  Click,           // click NAME
  Select,          // select NAME LINE
  DblClick,        // dblclick NAME LINE
  Type,            // type NAME "TEXT"
  Check,           // check NAME on|off
  Key,             // key KEY
  Close,           // close
  Clock,           // clock "YYYY-MM-DD HH:MM:SS"
  Wait,            // wait SECONDS
  BankRemove,      // bank remove
  BankFile,        // bank "FILE"
  Programs,        // programs missing|present (what starting a program gives from now on)
  ExpectWindow,    // expect window "CAPTION"
  ExpectText,      // expect text NAME "TEXT"
  ExpectLines,     // expect lines NAME "L1" "L2" ...
  ExpectCell,      // expect cell NAME COLUMN ROW "TEXT"
  ExpectEnabled,   // expect enabled NAME on|off
  ExpectVisible,   // expect visible NAME on|off
  ExpectChecked,   // expect checked NAME on|off (check box or radio button)
  ExpectSelected,  // expect selected NAME LINE
  ExpectFocus,     // expect focus NAME (the control that has the focus in the window on top)
  ExpectMessage,   // expect message error|information|warning|confirmation "TEXT"
  ExpectExit,      // expect exit CODE
  ExpectColour,    // expect colour NAME #RRGGBB
  ExpectWhole,     // expect whole NAME (the user can read the control's whole text)
  ExpectRows,      // expect rows NAME COUNT (rows of a grid the user sees whole)
  ExpectLevel,     // expect level NAME NAME2 (the rows of two grids side by side line up)
  ExpectDefault,   // expect default NAME (the button Enter presses in the window on top)
  ExpectCentred,   // expect centred (the window on top over the middle of the main window)
  ExpectLined,     // expect lined NAME "TEXT" NAME2 "TEXT2" (both texts start at the same x)
  ExpectOnScreen,  // expect on screen (every control of the window on top lies on its screen)
  ExpectStarted,   // expect started "COMMAND LINE"|none (the next program started, or none)
  Dump,            // dump (stays the last kind: StepKindCount counts up to it)
};

// How many kinds of step there are, for a table with a row for each.
inline constexpr std::size_t StepKindCount = static_cast<std::size_t>(StepKind::Dump) + 1;

struct ScriptStep {
  int Line = 0;
  std::string Source;  // the step as written, without its comment
  StepKind Kind = StepKind::Dump;
  std::string Name;                // control, menu item or key; message kind; colour
  std::vector<std::string> Texts;  // the quoted texts, in order (lined: TEXT, NAME2, TEXT2)
  int Number = 0;                  // LINE, COLUMN, CODE or COUNT
  int Row = 0;                     // ROW of a cell
  bool On = false;                 // on|off
  DateTime Time{};                 // clock
  std::int64_t Milliseconds = 0;   // wait
  int Pass = 0;                    // the pass of its repeat, 1 to N; 0 outside a repeat
};

// "repeat N" and "end" on lines of their own play the steps between them N times (1 to
// MaxRepeatPasses); "{n}" in those lines stands for the number of the pass, 1 to N. A repeat
// holds no repeat, and all the repeats of a script together play at most MaxRepeatedSteps
// steps and MaxRepeatedBytes bytes of lines, so a short script cannot grow out of proportion.
inline constexpr int MaxRepeatPasses = 1000;
inline constexpr std::size_t MaxRepeatedSteps = 10000;
inline constexpr std::size_t MaxRepeatedBytes = std::size_t{1} << 20;

struct ScriptParse {
  std::vector<ScriptStep> Steps;
  int ErrorLine = 0;  // 0 when the script is sound
  std::string Error;
};

ScriptParse ParseScript(std::string_view script);

}  // namespace trivek
