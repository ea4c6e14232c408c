// SPDX-License-Identifier: GPL-3.0-or-later
#include "script/script_parser.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace trivek {
namespace {

// The one step a script of one line gives; a failed test when it gives none.
ScriptStep OnlyStep(const std::string& line) {
  const ScriptParse parse = ParseScript(line);
  EXPECT_EQ(parse.ErrorLine, 0) << line << ": " << parse.Error;
  EXPECT_EQ(parse.Steps.size(), 1u) << line;
  return parse.Steps.empty() ? ScriptStep{} : parse.Steps.front();
}

// Every step of the language, each with what the player reads from it.
TEST(ParseScript, ReadsEveryStepIntoItsKindAndArguments) {
  using K = StepKind;
  struct Row {
    const char* line;
    StepKind kind;
    std::string name;
    std::vector<std::string> texts;
    int number = 0;
    int row = 0;
    bool on = false;
  } rows[] = {
      {"menu MOptions", K::Menu, "MOptions", {}},
      {"click OKBitBtn", K::Click, "OKBitBtn", {}},
      {"select AnswsLB 2", K::Select, "AnswsLB", {}, 2},
      {"dblclick NameListBox -1", K::DblClick, "NameListBox", {}, -1},
      {"type FioEdit \"Иванов\"", K::Type, "FioEdit", {"Иванов"}},
      {"check RB11 on", K::Check, "RB11", {}, 0, 0, true},
      {"check RB11 off", K::Check, "RB11", {}},
      {"key Alt+F4", K::Key, "Alt+F4", {}},
      {"close", K::Close, "", {}},
      {"clock \"2026-01-05 09:00:00\"", K::Clock, "", {}},
      {"wait 0.5", K::Wait, "", {}},
      {"bank remove", K::BankRemove, "", {}},
      {"bank \"banks/x.DAT\"", K::BankFile, "", {"banks/x.DAT"}},
      {"programs missing", K::Programs, "", {}},
      {"programs present", K::Programs, "", {}, 0, 0, true},
      {"expect window \"Тривек  2.2\"", K::ExpectWindow, "", {"Тривек  2.2"}},
      {"expect text NameLabel \"\"", K::ExpectText, "NameLabel", {""}},
      {"expect lines AnswsLB \"a\" \"b\"", K::ExpectLines, "AnswsLB", {"a", "b"}},
      {"expect lines AnswsLB", K::ExpectLines, "AnswsLB", {}},
      {"expect cell ResStrGr 1 2 \"5\"", K::ExpectCell, "ResStrGr", {"5"}, 1, 2},
      {"expect enabled MBook on", K::ExpectEnabled, "MBook", {}, 0, 0, true},
      {"expect visible LabelA1 off", K::ExpectVisible, "LabelA1", {}},
      {"expect checked RB12 on", K::ExpectChecked, "RB12", {}, 0, 0, true},
      {"expect selected NameListBox 0", K::ExpectSelected, "NameListBox", {}},
      {"expect focus PswEdit", K::ExpectFocus, "PswEdit", {}},
      {"expect message confirmation \"Выйти?\"", K::ExpectMessage, "confirmation", {"Выйти?"}},
      {"expect exit 3", K::ExpectExit, "", {}, 3},
      {"expect colour Label1 #FF0000", K::ExpectColour, "Label1", {"#FF0000"}},
      {"expect color Label1 #00ff00", K::ExpectColour, "Label1", {"#00ff00"}},
      {"expect whole Memo1", K::ExpectWhole, "Memo1", {}},
      {"expect rows ResStrGr 19", K::ExpectRows, "ResStrGr", {}, 19},
      {"expect level ResStrGr ResStrGr2", K::ExpectLevel, "ResStrGr", {"ResStrGr2"}},
      {"expect default OKBitBtn", K::ExpectDefault, "OKBitBtn", {}},
      {"expect centred", K::ExpectCentred, "", {}},
      {"expect centered", K::ExpectCentred, "", {}},
      {"expect on screen", K::ExpectOnScreen, "", {}},
      {"expect lined L1 \"a\" L2 \"b\"", K::ExpectLined, "L1", {"a", "L2", "b"}},
      {"expect started \"trivek-viewer 0.lbh\"", K::ExpectStarted, "", {"trivek-viewer 0.lbh"}},
      {"expect started none", K::ExpectStarted, "", {}},
      {"dump", K::Dump, "", {}},
  };
  for (const Row& row : rows) {
    const ScriptStep step = OnlyStep(row.line);
    EXPECT_EQ(step.Kind, row.kind) << row.line;
    EXPECT_EQ(step.Name, row.name) << row.line;
    EXPECT_EQ(step.Texts, row.texts) << row.line;
    EXPECT_EQ(step.Number, row.number) << row.line;
    EXPECT_EQ(step.Row, row.row) << row.line;
    EXPECT_EQ(step.On, row.on) << row.line;
    EXPECT_EQ(step.Source, row.line);
  }
  EXPECT_EQ(OnlyStep("clock \"2026-01-05 09:00:00\"").Time, MakeDateTime(2026, 1, 5, 9, 0, 0));
  EXPECT_EQ(OnlyStep("wait 0.5").Milliseconds, 500);
  EXPECT_EQ(OnlyStep("wait 1e9").Milliseconds, 1'000'000'000'000);
}

TEST(ParseScript, KeepsLineNumbersAndDropsCommentsAndBlankLines) {
  const ScriptParse parse = ParseScript(
      "# a scenario\n"
      "\n"
      "  menu MOptions   # the options\r\n"
      "expect colour Label1 #FF0000 # red\n"
      "type Memo \"a # b\\n\\\"c\\\" \\\\\"\n");
  ASSERT_EQ(parse.ErrorLine, 0) << parse.Error;
  ASSERT_EQ(parse.Steps.size(), 3u);
  EXPECT_EQ(parse.Steps[0].Line, 3);
  EXPECT_EQ(parse.Steps[0].Source, "menu MOptions");
  EXPECT_EQ(parse.Steps[1].Line, 4);
  EXPECT_EQ(parse.Steps[1].Texts, std::vector<std::string>{"#FF0000"});
  EXPECT_EQ(parse.Steps[2].Line, 5);
  EXPECT_EQ(parse.Steps[2].Texts, std::vector<std::string>{"a # b\n\"c\" \\"});
}

// A script that does not parse gives its first broken line, what is wrong there, and no step.
TEST(ParseScript, RefusesABrokenLineWithItsNumberAndWhatIsWrong) {
  struct Row {
    const char* script;
    int line;
    const char* error;
  } rows[] = {
      {"", 1, "the script has no steps"},
      {"# nothing\n\n", 2, "the script has no steps"},
      {"close\nfly away", 2, "unknown step fly"},
      {"\"menu\" MOptions", 1, "a step starts with its name, not a text"},
      {"menu", 1, "NAME missing"},
      {"menu \"MOptions\"", 1, "NAME must not be quoted"},
      {"menu MOptions MExit", 1, "unexpected MExit"},
      {"type FioEdit Иванов", 1, "TEXT must stand in double quotes"},
      {"type FioEdit \"Иванов", 1, "a text without its closing quote"},
      {"type FioEdit \"a\\tb\"", 1, "unknown escape \\t in a text"},
      {"type FioEdit \"a\"b", 1, "a blank must follow a text"},
      {"select AnswsLB one", 1, "LINE must be a whole number, not one"},
      {"select AnswsLB 2147483648", 1, "LINE must be a whole number, not 2147483648"},
      {"check RB11 yes", 1, "on or off expected, not yes"},
      {"clock \"2023-02-29 12:00:00\"", 1,
       "a time of the form YYYY-MM-DD HH:MM:SS expected, not 2023-02-29 12:00:00"},
      {"wait nan", 1, "a number of seconds expected, not nan"},
      {"wait 1e10", 1, "a number of seconds expected, not 1e10"},
      {"wait -1", 1, "a number of seconds expected, not -1"},
      {"bank DEMO3.DAT", 1, "bank takes remove or a quoted file name"},
      {"programs gone", 1, "missing or present expected, not gone"},
      {"expect", 1, "what to expect missing"},
      {"expect nothing", 1, "unknown check expect nothing"},
      {"expect message fatal \"x\"", 1,
       "error, information, warning or confirmation expected, not fatal"},
      {"expect colour Label1 red", 1, "a colour #RRGGBB expected, not red"},
      {"expect colour Label1 #FF00", 1, "a colour #RRGGBB expected, not #FF00"},
      {"expect lines AnswsLB \"a\" b", 1, "a line must stand in double quotes"},
      {"expect started trivek-viewer", 1, "started takes a quoted command line or none"},
      {"expect centred now", 1, "unexpected now"},
      {"expect on top", 1, "unknown check expect on top"},
      {"expect on", 1, "screen missing"},
  };
  for (const Row& row : rows) {
    const ScriptParse parse = ParseScript(row.script);
    EXPECT_EQ(parse.ErrorLine, row.line) << row.script;
    EXPECT_EQ(parse.Error, row.error) << row.script;
    EXPECT_TRUE(parse.Steps.empty()) << row.script;
  }
}

// "repeat N" ... "end" plays its block N times, in order, {n} standing for the pass in texts
// and words alike; each step keeps the line it was written on.
TEST(ParseScript, PlaysARepeatsBlockOncePerPassWithItsNumber) {
  const ScriptParse parse = ParseScript(
      "menu MRegPerson\n"
      "repeat 3   # three learners\n"
      "  type FioEdit \"Обучаемый {n}\"\n"
      "\n"
      "  # the list shows the one just registered\n"
      "  expect selected NameListBox {n}\n"
      "end\n"
      "expect text FioEdit \"{n}\"\n");
  ASSERT_EQ(parse.ErrorLine, 0) << parse.Error;
  struct Row {
    int line, pass;
    const char* source;
  } rows[] = {
      {1, 0, "menu MRegPerson"},
      {3, 1, "type FioEdit \"Обучаемый 1\""},
      {6, 1, "expect selected NameListBox 1"},
      {3, 2, "type FioEdit \"Обучаемый 2\""},
      {6, 2, "expect selected NameListBox 2"},
      {3, 3, "type FioEdit \"Обучаемый 3\""},
      {6, 3, "expect selected NameListBox 3"},
      {8, 0, "expect text FioEdit \"{n}\""},  // outside a repeat, {n} is a text like any
  };
  ASSERT_EQ(parse.Steps.size(), std::size(rows));
  for (std::size_t k = 0; k < std::size(rows); ++k) {
    const ScriptStep& step = parse.Steps[k];
    EXPECT_EQ(step.Line, rows[k].line) << k;
    EXPECT_EQ(step.Pass, rows[k].pass) << k;
    EXPECT_EQ(step.Source, rows[k].source) << k;
  }
  EXPECT_EQ(parse.Steps[3].Texts, std::vector<std::string>{"Обучаемый 2"});
  EXPECT_EQ(parse.Steps[6].Number, 3);
  EXPECT_EQ(parse.Steps[7].Texts, std::vector<std::string>{"{n}"});
}

// The bounds of a repeat: 1 and 1000 passes; 10000 repeated steps in all.
TEST(ParseScript, TakesRepeatsUpToTheirLimits) {
  EXPECT_EQ(ParseScript("repeat 1\nclose\nend").Steps.size(), 1u);
  EXPECT_EQ(ParseScript("repeat 1000\nclose\nend").Steps.size(), 1000u);
  std::string tenThousand = "repeat 1000\n";
  for (int k = 0; k < 9; ++k) tenThousand += "close\n";
  tenThousand += "end\nrepeat 1000\nclose\nend\nclose\n";
  const ScriptParse parse = ParseScript(tenThousand);
  EXPECT_EQ(parse.ErrorLine, 0) << parse.Error;
  EXPECT_EQ(parse.Steps.size(), 10001u);
}

TEST(ParseScript, RefusesABrokenRepeatWithItsLine) {
  struct Row {
    const char* script;
    int line;
    const char* error;
  } rows[] = {
      {"repeat\nclose\nend", 1, "the number of passes missing"},
      {"repeat three\nclose\nend", 1, "the number of passes must be a whole number, not three"},
      {"repeat \"3\"\nclose\nend", 1, "the number of passes must not be quoted"},
      {"repeat 0\nclose\nend", 1, "repeat takes 1 to 1000 passes, not 0"},
      {"repeat -2\nclose\nend", 1, "repeat takes 1 to 1000 passes, not -2"},
      {"repeat 1001\nclose\nend", 1, "repeat takes 1 to 1000 passes, not 1001"},
      {"repeat 3 times\nclose\nend", 1, "unexpected times"},
      {"close\nend", 2, "end without its repeat"},
      {"repeat 2\nclose\nend\nend", 4, "end without its repeat"},
      {"repeat 2\nclose\nend now", 3, "unexpected now"},
      {"close\nrepeat 2\nclose\n", 2, "repeat without its end"},
      {"repeat 2\nclose\nrepeat 3\nclose\nend\nend", 3, "a repeat inside the repeat of line 1"},
      {"repeat 2\n# nothing yet\nend", 1, "repeat with no step before its end"},
      // A broken line of the block is found where it stands, before the end is missed.
      {"repeat 2\nclose\nfly away\nclose", 3, "unknown step fly"},
      // Only the pass that breaks the line does: a number too large from its third pass on.
      {"repeat 5\nclose\nselect AnswsLB {n}000000000\nend", 3,
       "LINE must be a whole number, not 3000000000 (pass 3)"},
      {"repeat 1000\nclose\nclose\nclose\nclose\nclose\nclose\nclose\nclose\nclose\nclose\nclose"
       "\nend",
       1, "the repeats play more than 10000 steps"},
      {"repeat 1000\nclose\nend\nrepeat 1000\nclose\nclose\nclose\nclose\nclose\nclose\nclose\n"
       "close\nclose\nclose\nend",
       4, "the repeats play more than 10000 steps"},
  };
  for (const Row& row : rows) {
    const ScriptParse parse = ParseScript(row.script);
    EXPECT_EQ(parse.ErrorLine, row.line) << row.script;
    EXPECT_EQ(parse.Error, row.error) << row.script;
    EXPECT_TRUE(parse.Steps.empty()) << row.script;
  }
  // A long text repeated: 1000 passes of a 1049-byte line are more than a mebibyte, 1000 of a
  // 1048-byte line are not.
  const auto typed = [](std::size_t size) {
    return "type Memo \"" + std::string(size - 12, 'x') + "\"";
  };
  ASSERT_EQ(typed(1048).size(), 1048u);
  EXPECT_EQ(ParseScript("repeat 1000\n" + typed(1048) + "\nend").ErrorLine, 0);
  const ScriptParse tooLong = ParseScript("close\nrepeat 1000\n" + typed(1049) + "\nend");
  EXPECT_EQ(tooLong.ErrorLine, 2);
  EXPECT_EQ(tooLong.Error, "the repeats play more than 1048576 bytes of steps");
}

}  // namespace
}  // namespace trivek
