// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary text to the scenario parser. It refuses a script with a line number and a
// message and no steps, or gives steps within the ranges the player relies on; every step,
// parsed again from its own source, gives the same step. A repeat's passes come in order, with
// their number in place of every {n}, and all repeats together stay within their bound.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "script/script_parser.h"

namespace {

using namespace trivek;

bool SameStep(const ScriptStep& a, const ScriptStep& b) {
  return a.Kind == b.Kind && a.Name == b.Name && a.Texts == b.Texts && a.Number == b.Number &&
         a.Row == b.Row && a.On == b.On && a.Time == b.Time && a.Milliseconds == b.Milliseconds;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view script(reinterpret_cast<const char*>(data), size);
  const ScriptParse parse = ParseScript(script);
  if (parse.ErrorLine != 0) {
    FUZZ_CHECK(parse.Steps.empty() && !parse.Error.empty());
    FUZZ_CHECK(parse.ErrorLine >= 1);
    return 0;
  }
  FUZZ_CHECK(!parse.Steps.empty());
  int line = 0;
  int pass = 0;
  std::size_t repeated = 0;
  for (const ScriptStep& step : parse.Steps) {
    // Down the lines, or back to the top of a repeat's block for its next pass.
    FUZZ_CHECK(step.Line > line || (pass > 0 && step.Pass == pass + 1));
    FUZZ_CHECK(step.Pass >= 0 && step.Pass <= MaxRepeatPasses);
    line = step.Line;
    pass = step.Pass;
    if (step.Pass > 0) {
      ++repeated;
      FUZZ_CHECK(step.Source.find("{n}") == std::string::npos);
    }
    // A wait of at most 1e9 seconds, whatever the text said.
    FUZZ_CHECK(step.Milliseconds >= 0 && step.Milliseconds <= std::int64_t{1000000000000});
    const ScriptParse again = ParseScript(step.Source);
    FUZZ_CHECK(again.ErrorLine == 0 && again.Steps.size() == 1);
    FUZZ_CHECK(SameStep(again.Steps.front(), step));
  }
  FUZZ_CHECK(repeated <= MaxRepeatedSteps);
  return 0;
}
