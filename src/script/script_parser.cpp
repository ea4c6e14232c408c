// SPDX-License-Identifier: GPL-3.0-or-later
#include "script/script_parser.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

namespace trivek {

namespace {

struct Token {
  bool Quoted = false;
  std::string Text;
};

// A broken line, reported with its number: the line being read, or the one given (a line of a
// repeat's block, or the repeat itself, found wrong at the repeat's end).
struct SyntaxError : std::runtime_error {
  explicit SyntaxError(const std::string& what, int line = 0)
      : std::runtime_error(what), Line(line) {}
  int Line;
};

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

// A "#" opening the line, or standing alone before a blank, starts a comment; "#FF0000" is a
// colour.
bool StartsComment(std::string_view line, std::size_t pos, bool lineStart) {
  return line[pos] == '#' && (lineStart || pos + 1 == line.size() || IsBlank(line[pos + 1]));
}

// Splits a line into words and quoted texts; drops the comment. `source` gets the line
// without comment and surrounding blanks.
std::vector<Token> Tokenize(std::string_view line, std::string& source) {
  std::vector<Token> tokens;
  std::size_t pos = 0;
  std::size_t end = 0;  // end of the last token, for `source`
  std::size_t start = std::string_view::npos;
  while (true) {
    while (pos < line.size() && IsBlank(line[pos])) ++pos;
    if (pos == line.size() || StartsComment(line, pos, tokens.empty())) break;
    if (start == std::string_view::npos) start = pos;
    Token token;
    if (line[pos] == '"') {
      token.Quoted = true;
      ++pos;
      bool closed = false;
      while (pos < line.size()) {
        const char c = line[pos++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\') {
          if (pos == line.size()) break;
          const char next = line[pos++];
          if (next == 'n') {
            token.Text += '\n';
          } else if (next == '"' || next == '\\') {
            token.Text += next;
          } else {
            throw SyntaxError(std::string("unknown escape \\") + next + " in a text");
          }
        } else {
          token.Text += c;
        }
      }
      if (!closed) throw SyntaxError("a text without its closing quote");
      if (pos < line.size() && !IsBlank(line[pos])) {
        throw SyntaxError("a blank must follow a text");
      }
    } else {
      while (pos < line.size() && !IsBlank(line[pos]) && line[pos] != '"') {
        token.Text += line[pos++];
      }
    }
    end = pos;
    tokens.push_back(std::move(token));
  }
  source = start == std::string_view::npos ? "" : std::string(line.substr(start, end - start));
  return tokens;
}

// Reads the tokens of one step in order, saying what is missing or wrong.
class StepArguments {
 public:
  explicit StepArguments(const std::vector<Token>& tokens, std::size_t first)
      : tokens_(tokens), pos_(first) {}

  std::string Word(const char* what) {
    const Token& token = Next(what);
    if (token.Quoted) throw SyntaxError(std::string(what) + " must not be quoted");
    return token.Text;
  }

  std::string Text(const char* what) {
    const Token& token = Next(what);
    if (!token.Quoted) throw SyntaxError(std::string(what) + " must stand in double quotes");
    return token.Text;
  }

  int Number(const char* what) {
    const std::string word = Word(what);
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size()) {
      throw SyntaxError(std::string(what) + " must be a whole number, not " + word);
    }
    return value;
  }

  bool OnOff() {
    const std::string word = Word("on or off");
    if (word == "on") return true;
    if (word == "off") return false;
    throw SyntaxError("on or off expected, not " + word);
  }

  bool AtEnd() const { return pos_ == tokens_.size(); }
  bool NextIsQuoted() const { return !AtEnd() && tokens_[pos_].Quoted; }

  void End() const {
    if (!AtEnd()) throw SyntaxError("unexpected " + tokens_[pos_].Text);
  }

 private:
  const Token& Next(const char* what) {
    if (AtEnd()) throw SyntaxError(std::string(what) + " missing");
    return tokens_[pos_++];
  }

  const std::vector<Token>& tokens_;
  std::size_t pos_;
};

std::int64_t Milliseconds(const std::string& seconds) {
  double value = 0;
  const auto [end, error] = std::from_chars(seconds.data(), seconds.data() + seconds.size(), value);
  // Written so that NaN, which compares false with everything, is refused too.
  const bool inRange = value >= 0 && value <= 1e9;
  if (error != std::errc() || end != seconds.data() + seconds.size() || !inRange) {
    throw SyntaxError("a number of seconds expected, not " + seconds);
  }
  return static_cast<std::int64_t>(std::llround(value * 1000));
}

bool IsColour(const std::string& text) {
  if (text.size() != 7 || text[0] != '#') return false;
  for (std::size_t k = 1; k < text.size(); ++k) {
    if (!std::isxdigit(static_cast<unsigned char>(text[k]))) return false;
  }
  return true;
}

// The readers of a step's arguments, shared by the steps written alike.
void ReadNothing(StepArguments&, ScriptStep&) {}

// "expect on screen": the check's second word.
void ReadScreen(StepArguments& args, ScriptStep&) {
  const std::string word = args.Word("screen");
  if (word != "screen") throw SyntaxError("unknown check expect on " + word);
}

void ReadName(StepArguments& args, ScriptStep& step) {
  step.Name = args.Word("NAME");
}

void ReadNameAndLine(StepArguments& args, ScriptStep& step) {
  step.Name = args.Word("NAME");
  step.Number = args.Number("LINE");
}

void ReadNameAndText(StepArguments& args, ScriptStep& step) {
  step.Name = args.Word("NAME");
  step.Texts.push_back(args.Text("TEXT"));
}

void ReadNameAndOnOff(StepArguments& args, ScriptStep& step) {
  step.Name = args.Word("NAME");
  step.On = args.OnOff();
}

void ReadNameAndCount(StepArguments& args, ScriptStep& step) {
  step.Name = args.Word("NAME");
  step.Number = args.Number("COUNT");
}

void ReadKey(StepArguments& args, ScriptStep& step) {
  step.Name = args.Word("KEY");
}

void ReadClock(StepArguments& args, ScriptStep& step) {
  const std::string time = args.Text("the time");
  if (!ParseDateTime(time.c_str(), step.Time)) {
    throw SyntaxError("a time of the form YYYY-MM-DD HH:MM:SS expected, not " + time);
  }
}

void ReadWait(StepArguments& args, ScriptStep& step) {
  step.Milliseconds = Milliseconds(args.Word("SECONDS"));
}

// "bank "FILE"" copies a bank in; "bank remove" is a kind of its own.
void ReadBank(StepArguments& args, ScriptStep& step) {
  if (args.NextIsQuoted()) {
    step.Texts.push_back(args.Text("FILE"));
  } else if (args.Word("remove or a file") == "remove") {
    step.Kind = StepKind::BankRemove;
  } else {
    throw SyntaxError("bank takes remove or a quoted file name");
  }
}

void ReadPrograms(StepArguments& args, ScriptStep& step) {
  const std::string state = args.Word("missing or present");
  if (state != "missing" && state != "present") {
    throw SyntaxError("missing or present expected, not " + state);
  }
  step.On = state == "present";
}

void ReadCaption(StepArguments& args, ScriptStep& step) {
  step.Texts.push_back(args.Text("CAPTION"));
}

void ReadLines(StepArguments& args, ScriptStep& step) {
  step.Name = args.Word("NAME");
  while (!args.AtEnd()) step.Texts.push_back(args.Text("a line"));
}

void ReadCell(StepArguments& args, ScriptStep& step) {
  step.Name = args.Word("NAME");
  step.Number = args.Number("COLUMN");
  step.Row = args.Number("ROW");
  step.Texts.push_back(args.Text("TEXT"));
}

void ReadMessage(StepArguments& args, ScriptStep& step) {
  step.Name = args.Word("the kind");
  if (step.Name != "error" && step.Name != "information" && step.Name != "warning" &&
      step.Name != "confirmation") {
    throw SyntaxError("error, information, warning or confirmation expected, not " + step.Name);
  }
  step.Texts.push_back(args.Text("TEXT"));
}

void ReadExitCode(StepArguments& args, ScriptStep& step) {
  step.Number = args.Number("CODE");
}

void ReadColour(StepArguments& args, ScriptStep& step) {
  step.Name = args.Word("NAME");
  const std::string colour = args.Word("#RRGGBB");
  if (!IsColour(colour)) throw SyntaxError("a colour #RRGGBB expected, not " + colour);
  step.Texts.push_back(colour);
}

void ReadTwoNames(StepArguments& args, ScriptStep& step) {
  step.Name = args.Word("NAME");
  step.Texts.push_back(args.Word("NAME2"));
}

void ReadLined(StepArguments& args, ScriptStep& step) {
  step.Name = args.Word("NAME");
  step.Texts.push_back(args.Text("TEXT"));
  step.Texts.push_back(args.Word("NAME2"));
  step.Texts.push_back(args.Text("TEXT2"));
}

void ReadStarted(StepArguments& args, ScriptStep& step) {
  if (args.NextIsQuoted()) {
    step.Texts.push_back(args.Text("COMMAND LINE"));
  } else if (args.Word("a command line or none") != "none") {
    throw SyntaxError("started takes a quoted command line or none");
  }
}

// How each step is written: its verb, for a check the word after "expect", the kind it gives
// and the reader of its arguments. The player has one handler a kind (script_player.cpp).
struct StepSyntax {
  std::string_view Verb;
  std::string_view Check;  // empty for an action
  StepKind Kind;
  void (*Read)(StepArguments& args, ScriptStep& step);
};

constexpr std::string_view Expect = "expect";

constexpr StepSyntax StepSyntaxes[] = {
    {"menu", "", StepKind::Menu, ReadName},
    {"click", "", StepKind::Click, ReadName},
    {"select", "", StepKind::Select, ReadNameAndLine},
    {"dblclick", "", StepKind::DblClick, ReadNameAndLine},
    {"type", "", StepKind::Type, ReadNameAndText},
    {"check", "", StepKind::Check, ReadNameAndOnOff},
    {"key", "", StepKind::Key, ReadKey},
    {"close", "", StepKind::Close, ReadNothing},
    {"clock", "", StepKind::Clock, ReadClock},
    {"wait", "", StepKind::Wait, ReadWait},
    {"bank", "", StepKind::BankFile, ReadBank},
    {"programs", "", StepKind::Programs, ReadPrograms},
    {"dump", "", StepKind::Dump, ReadNothing},
    {Expect, "window", StepKind::ExpectWindow, ReadCaption},
    {Expect, "text", StepKind::ExpectText, ReadNameAndText},
    {Expect, "lines", StepKind::ExpectLines, ReadLines},
    {Expect, "cell", StepKind::ExpectCell, ReadCell},
    {Expect, "enabled", StepKind::ExpectEnabled, ReadNameAndOnOff},
    {Expect, "visible", StepKind::ExpectVisible, ReadNameAndOnOff},
    {Expect, "checked", StepKind::ExpectChecked, ReadNameAndOnOff},
    {Expect, "selected", StepKind::ExpectSelected, ReadNameAndLine},
    {Expect, "focus", StepKind::ExpectFocus, ReadName},
    {Expect, "message", StepKind::ExpectMessage, ReadMessage},
    {Expect, "exit", StepKind::ExpectExit, ReadExitCode},
    {Expect, "colour", StepKind::ExpectColour, ReadColour},
    {Expect, "color", StepKind::ExpectColour, ReadColour},
    {Expect, "whole", StepKind::ExpectWhole, ReadName},
    {Expect, "rows", StepKind::ExpectRows, ReadNameAndCount},
    {Expect, "level", StepKind::ExpectLevel, ReadTwoNames},
    {Expect, "default", StepKind::ExpectDefault, ReadName},
    {Expect, "centred", StepKind::ExpectCentred, ReadNothing},
    {Expect, "centered", StepKind::ExpectCentred, ReadNothing},
    {Expect, "lined", StepKind::ExpectLined, ReadLined},
    {Expect, "on", StepKind::ExpectOnScreen, ReadScreen},
    {Expect, "started", StepKind::ExpectStarted, ReadStarted},
};

// The way `verb` (and for a check, the next word) is written; reads that word from `args`.
const StepSyntax& FindSyntax(const std::string& verb, StepArguments& args) {
  const std::string check = verb == Expect ? args.Word("what to expect") : "";
  for (const StepSyntax& syntax : StepSyntaxes) {
    if (syntax.Verb == verb && syntax.Check == check) return syntax;
  }
  if (verb == Expect) throw SyntaxError("unknown check expect " + check);
  throw SyntaxError("unknown step " + verb);
}

// The step a line holds, split into `tokens` (the first a word) with `source` its text.
ScriptStep ReadStep(const std::vector<Token>& tokens, std::string source, int line, int pass) {
  ScriptStep step;
  step.Line = line;
  step.Pass = pass;
  step.Source = std::move(source);
  StepArguments args(tokens, 1);
  const StepSyntax& syntax = FindSyntax(tokens[0].Text, args);
  step.Kind = syntax.Kind;
  syntax.Read(args, step);
  args.End();
  return step;
}

constexpr std::string_view PassMark = "{n}";

// The line of a repeat's block as its pass reads it: every {n} the number of the pass.
std::string WithPass(std::string_view line, int pass) {
  const std::string number = std::to_string(pass);
  std::string out;
  std::size_t from = 0;
  for (std::size_t mark; (mark = line.find(PassMark, from)) != std::string_view::npos;
       from = mark + PassMark.size()) {
    out.append(line.substr(from, mark - from)).append(number);
  }
  return out.append(line.substr(from));
}

// Reads a script line by line into its steps. A repeat's block is read in its first pass as
// its lines come, so a broken line is found in the order of the lines; its end adds the other
// passes.
class ScriptReader {
 public:
  void Read(std::string_view line, int number) {
    std::string source;
    const std::vector<Token> tokens = Tokenize(line, source);
    if (tokens.empty()) return;
    if (tokens[0].Quoted) throw SyntaxError("a step starts with its name, not a text");
    StepArguments args(tokens, 1);
    if (tokens[0].Text == "repeat") {
      Open(args, number);
    } else if (tokens[0].Text == "end") {
      args.End();
      Close();
    } else if (repeatLine_ == 0) {
      steps_.push_back(ReadStep(tokens, std::move(source), number, 0));
    } else {
      block_.push_back({number, line});
      steps_.push_back(ReadPass(line, number, 1));
    }
  }

  std::vector<ScriptStep> Finish() {
    if (repeatLine_ != 0) throw SyntaxError("repeat without its end", repeatLine_);
    return std::move(steps_);
  }

 private:
  void Open(StepArguments& args, int number) {
    if (repeatLine_ != 0) {
      throw SyntaxError("a repeat inside the repeat of line " + std::to_string(repeatLine_));
    }
    const int passes = args.Number("the number of passes");
    args.End();
    if (passes < 1 || passes > MaxRepeatPasses) {
      throw SyntaxError("repeat takes 1 to " + std::to_string(MaxRepeatPasses) + " passes, not " +
                        std::to_string(passes));
    }
    repeatLine_ = number;
    passes_ = passes;
    block_.clear();
  }

  void Close() {
    if (repeatLine_ == 0) throw SyntaxError("end without its repeat");
    if (block_.empty()) throw SyntaxError("repeat with no step before its end", repeatLine_);
    // Checked before the passes are made: a few lines must not grow without bound.
    std::size_t bytes = 0;
    for (const auto& [number, line] : block_) bytes += line.size();
    repeatedSteps_ += block_.size() * static_cast<std::size_t>(passes_);
    repeatedBytes_ += bytes * static_cast<std::size_t>(passes_);
    if (repeatedSteps_ > MaxRepeatedSteps) {
      throw SyntaxError("the repeats play more than " + std::to_string(MaxRepeatedSteps) + " steps",
                        repeatLine_);
    }
    if (repeatedBytes_ > MaxRepeatedBytes) {
      throw SyntaxError(
          "the repeats play more than " + std::to_string(MaxRepeatedBytes) + " bytes of steps",
          repeatLine_);
    }
    for (int pass = 2; pass <= passes_; ++pass) {
      for (const auto& [number, line] : block_) steps_.push_back(ReadPass(line, number, pass));
    }
    repeatLine_ = 0;
  }

  // A line of the block in one pass; where the pass changes the line, a fault says which.
  static ScriptStep ReadPass(std::string_view line, int number, int pass) {
    try {
      std::string source;
      const std::vector<Token> tokens = Tokenize(WithPass(line, pass), source);
      return ReadStep(tokens, std::move(source), number, pass);
    } catch (const SyntaxError& error) {
      if (line.find(PassMark) == std::string_view::npos) throw SyntaxError(error.what(), number);
      throw SyntaxError(std::string(error.what()) + " (pass " + std::to_string(pass) + ")", number);
    }
  }

  std::vector<ScriptStep> steps_;
  int repeatLine_ = 0;  // the line of the open repeat; 0 outside a repeat
  int passes_ = 0;
  std::vector<std::pair<int, std::string_view>> block_;  // its step lines, with their numbers
  // What the repeats play so far: their steps, and the bytes of their lines.
  std::size_t repeatedSteps_ = 0;
  std::size_t repeatedBytes_ = 0;
};

}  // namespace

ScriptParse ParseScript(std::string_view script) {
  ScriptParse parse;
  ScriptReader reader;
  int number = 0;
  try {
    while (!script.empty()) {
      const std::size_t newline = script.find('\n');
      const std::string_view line = script.substr(0, newline);
      script = newline == std::string_view::npos ? std::string_view() : script.substr(newline + 1);
      ++number;
      reader.Read(line, number);
    }
    parse.Steps = reader.Finish();
  } catch (const SyntaxError& error) {
    parse.ErrorLine = error.Line != 0 ? error.Line : number;
    parse.Error = error.what();
    return parse;
  }
  // A script without a step would pass without testing anything.
  if (parse.Steps.empty()) {
    parse.ErrorLine = std::max(number, 1);
    parse.Error = "the script has no steps";
  }
  return parse;
}

}  // namespace trivek
