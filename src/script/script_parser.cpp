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

struct TToken {
  bool Quoted = false;
  std::string Text;
};

// A broken line, reported with its number: the line being read, or the one given (a line of a
// repeat's block, or the repeat itself, found wrong at the repeat's end).
struct TSyntaxError : std::runtime_error {
  explicit TSyntaxError(const std::string& what, int line = 0)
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
std::vector<TToken> Tokenize(std::string_view line, std::string& source) {
  std::vector<TToken> tokens;
  std::size_t pos = 0;
  std::size_t end = 0;  // end of the last token, for `source`
  std::size_t start = std::string_view::npos;
  while (true) {
    while (pos < line.size() && IsBlank(line[pos])) ++pos;
    if (pos == line.size() || StartsComment(line, pos, tokens.empty())) break;
    if (start == std::string_view::npos) start = pos;
    TToken token;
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
            throw TSyntaxError(std::string("unknown escape \\") + next + " in a text");
          }
        } else {
          token.Text += c;
        }
      }
      if (!closed) throw TSyntaxError("a text without its closing quote");
      if (pos < line.size() && !IsBlank(line[pos])) {
        throw TSyntaxError("a blank must follow a text");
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
class TArgs {
 public:
  explicit TArgs(const std::vector<TToken>& tokens, std::size_t first)
      : tokens_(tokens), pos_(first) {}

  std::string Word(const char* what) {
    const TToken& token = Next(what);
    if (token.Quoted) throw TSyntaxError(std::string(what) + " must not be quoted");
    return token.Text;
  }

  std::string Text(const char* what) {
    const TToken& token = Next(what);
    if (!token.Quoted) throw TSyntaxError(std::string(what) + " must stand in double quotes");
    return token.Text;
  }

  int Number(const char* what) {
    const std::string word = Word(what);
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size()) {
      throw TSyntaxError(std::string(what) + " must be a whole number, not " + word);
    }
    return value;
  }

  bool OnOff() {
    const std::string word = Word("on or off");
    if (word == "on") return true;
    if (word == "off") return false;
    throw TSyntaxError("on or off expected, not " + word);
  }

  bool AtEnd() const { return pos_ == tokens_.size(); }
  bool NextIsQuoted() const { return !AtEnd() && tokens_[pos_].Quoted; }

  void End() const {
    if (!AtEnd()) throw TSyntaxError("unexpected " + tokens_[pos_].Text);
  }

 private:
  const TToken& Next(const char* what) {
    if (AtEnd()) throw TSyntaxError(std::string(what) + " missing");
    return tokens_[pos_++];
  }

  const std::vector<TToken>& tokens_;
  std::size_t pos_;
};

std::int64_t Milliseconds(const std::string& seconds) {
  double value = 0;
  const auto [end, error] = std::from_chars(seconds.data(), seconds.data() + seconds.size(), value);
  // Written so that NaN, which compares false with everything, is refused too.
  const bool inRange = value >= 0 && value <= 1e9;
  if (error != std::errc() || end != seconds.data() + seconds.size() || !inRange) {
    throw TSyntaxError("a number of seconds expected, not " + seconds);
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
void ReadNothing(TArgs&, TScriptStep&) {}

void ReadName(TArgs& args, TScriptStep& step) {
  step.Name = args.Word("NAME");
}

void ReadNameAndLine(TArgs& args, TScriptStep& step) {
  step.Name = args.Word("NAME");
  step.Number = args.Number("LINE");
}

void ReadNameAndText(TArgs& args, TScriptStep& step) {
  step.Name = args.Word("NAME");
  step.Texts.push_back(args.Text("TEXT"));
}

void ReadNameAndOnOff(TArgs& args, TScriptStep& step) {
  step.Name = args.Word("NAME");
  step.On = args.OnOff();
}

void ReadNameAndCount(TArgs& args, TScriptStep& step) {
  step.Name = args.Word("NAME");
  step.Number = args.Number("COUNT");
}

void ReadKey(TArgs& args, TScriptStep& step) {
  step.Name = args.Word("KEY");
}

void ReadClock(TArgs& args, TScriptStep& step) {
  const std::string time = args.Text("the time");
  if (!ParseDateTime(time.c_str(), step.Time)) {
    throw TSyntaxError("a time of the form YYYY-MM-DD HH:MM:SS expected, not " + time);
  }
}

void ReadWait(TArgs& args, TScriptStep& step) {
  step.Milliseconds = Milliseconds(args.Word("SECONDS"));
}

// "bank "FILE"" copies a bank in; "bank remove" is a kind of its own.
void ReadBank(TArgs& args, TScriptStep& step) {
  if (args.NextIsQuoted()) {
    step.Texts.push_back(args.Text("FILE"));
  } else if (args.Word("remove or a file") == "remove") {
    step.Kind = TStepKind::BankRemove;
  } else {
    throw TSyntaxError("bank takes remove or a quoted file name");
  }
}

void ReadPrograms(TArgs& args, TScriptStep& step) {
  const std::string state = args.Word("missing or present");
  if (state != "missing" && state != "present") {
    throw TSyntaxError("missing or present expected, not " + state);
  }
  step.On = state == "present";
}

void ReadCaption(TArgs& args, TScriptStep& step) {
  step.Texts.push_back(args.Text("CAPTION"));
}

void ReadLines(TArgs& args, TScriptStep& step) {
  step.Name = args.Word("NAME");
  while (!args.AtEnd()) step.Texts.push_back(args.Text("a line"));
}

void ReadCell(TArgs& args, TScriptStep& step) {
  step.Name = args.Word("NAME");
  step.Number = args.Number("COLUMN");
  step.Row = args.Number("ROW");
  step.Texts.push_back(args.Text("TEXT"));
}

void ReadMessage(TArgs& args, TScriptStep& step) {
  step.Name = args.Word("the kind");
  if (step.Name != "error" && step.Name != "information" && step.Name != "warning" &&
      step.Name != "confirmation") {
    throw TSyntaxError("error, information, warning or confirmation expected, not " + step.Name);
  }
  step.Texts.push_back(args.Text("TEXT"));
}

void ReadExitCode(TArgs& args, TScriptStep& step) {
  step.Number = args.Number("CODE");
}

void ReadColour(TArgs& args, TScriptStep& step) {
  step.Name = args.Word("NAME");
  const std::string colour = args.Word("#RRGGBB");
  if (!IsColour(colour)) throw TSyntaxError("a colour #RRGGBB expected, not " + colour);
  step.Texts.push_back(colour);
}

void ReadTwoNames(TArgs& args, TScriptStep& step) {
  step.Name = args.Word("NAME");
  step.Texts.push_back(args.Word("NAME2"));
}

void ReadLined(TArgs& args, TScriptStep& step) {
  step.Name = args.Word("NAME");
  step.Texts.push_back(args.Text("TEXT"));
  step.Texts.push_back(args.Word("NAME2"));
  step.Texts.push_back(args.Text("TEXT2"));
}

void ReadStarted(TArgs& args, TScriptStep& step) {
  if (args.NextIsQuoted()) {
    step.Texts.push_back(args.Text("COMMAND LINE"));
  } else if (args.Word("a command line or none") != "none") {
    throw TSyntaxError("started takes a quoted command line or none");
  }
}

// How each step is written: its verb, for a check the word after "expect", the kind it gives
// and the reader of its arguments. The player has one handler a kind (script_player.cpp).
struct TStepSyntax {
  std::string_view Verb;
  std::string_view Check;  // empty for an action
  TStepKind Kind;
  void (*Read)(TArgs& args, TScriptStep& step);
};

constexpr std::string_view Expect = "expect";

constexpr TStepSyntax StepSyntaxes[] = {
    {"menu", "", TStepKind::Menu, ReadName},
    {"click", "", TStepKind::Click, ReadName},
    {"select", "", TStepKind::Select, ReadNameAndLine},
    {"dblclick", "", TStepKind::DblClick, ReadNameAndLine},
    {"type", "", TStepKind::Type, ReadNameAndText},
    {"check", "", TStepKind::Check, ReadNameAndOnOff},
    {"key", "", TStepKind::Key, ReadKey},
    {"close", "", TStepKind::Close, ReadNothing},
    {"clock", "", TStepKind::Clock, ReadClock},
    {"wait", "", TStepKind::Wait, ReadWait},
    {"bank", "", TStepKind::BankFile, ReadBank},
    {"programs", "", TStepKind::Programs, ReadPrograms},
    {"dump", "", TStepKind::Dump, ReadNothing},
    {Expect, "window", TStepKind::ExpectWindow, ReadCaption},
    {Expect, "text", TStepKind::ExpectText, ReadNameAndText},
    {Expect, "lines", TStepKind::ExpectLines, ReadLines},
    {Expect, "cell", TStepKind::ExpectCell, ReadCell},
    {Expect, "enabled", TStepKind::ExpectEnabled, ReadNameAndOnOff},
    {Expect, "visible", TStepKind::ExpectVisible, ReadNameAndOnOff},
    {Expect, "checked", TStepKind::ExpectChecked, ReadNameAndOnOff},
    {Expect, "selected", TStepKind::ExpectSelected, ReadNameAndLine},
    {Expect, "focus", TStepKind::ExpectFocus, ReadName},
    {Expect, "message", TStepKind::ExpectMessage, ReadMessage},
    {Expect, "exit", TStepKind::ExpectExit, ReadExitCode},
    {Expect, "colour", TStepKind::ExpectColour, ReadColour},
    {Expect, "color", TStepKind::ExpectColour, ReadColour},
    {Expect, "whole", TStepKind::ExpectWhole, ReadName},
    {Expect, "rows", TStepKind::ExpectRows, ReadNameAndCount},
    {Expect, "level", TStepKind::ExpectLevel, ReadTwoNames},
    {Expect, "default", TStepKind::ExpectDefault, ReadName},
    {Expect, "centred", TStepKind::ExpectCentred, ReadNothing},
    {Expect, "centered", TStepKind::ExpectCentred, ReadNothing},
    {Expect, "lined", TStepKind::ExpectLined, ReadLined},
    {Expect, "started", TStepKind::ExpectStarted, ReadStarted},
};

// The way `verb` (and for a check, the next word) is written; reads that word from `args`.
const TStepSyntax& FindSyntax(const std::string& verb, TArgs& args) {
  const std::string check = verb == Expect ? args.Word("what to expect") : "";
  for (const TStepSyntax& syntax : StepSyntaxes) {
    if (syntax.Verb == verb && syntax.Check == check) return syntax;
  }
  if (verb == Expect) throw TSyntaxError("unknown check expect " + check);
  throw TSyntaxError("unknown step " + verb);
}

// The step a line holds, split into `tokens` (the first a word) with `source` its text.
TScriptStep ReadStep(const std::vector<TToken>& tokens, std::string source, int line, int pass) {
  TScriptStep step;
  step.Line = line;
  step.Pass = pass;
  step.Source = std::move(source);
  TArgs args(tokens, 1);
  const TStepSyntax& syntax = FindSyntax(tokens[0].Text, args);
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
class TScriptReader {
 public:
  void Read(std::string_view line, int number) {
    std::string source;
    const std::vector<TToken> tokens = Tokenize(line, source);
    if (tokens.empty()) return;
    if (tokens[0].Quoted) throw TSyntaxError("a step starts with its name, not a text");
    TArgs args(tokens, 1);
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

  std::vector<TScriptStep> Finish() {
    if (repeatLine_ != 0) throw TSyntaxError("repeat without its end", repeatLine_);
    return std::move(steps_);
  }

 private:
  void Open(TArgs& args, int number) {
    if (repeatLine_ != 0) {
      throw TSyntaxError("a repeat inside the repeat of line " + std::to_string(repeatLine_));
    }
    const int passes = args.Number("the number of passes");
    args.End();
    if (passes < 1 || passes > MaxRepeatPasses) {
      throw TSyntaxError("repeat takes 1 to " + std::to_string(MaxRepeatPasses) + " passes, not " +
                         std::to_string(passes));
    }
    repeatLine_ = number;
    passes_ = passes;
    block_.clear();
  }

  void Close() {
    if (repeatLine_ == 0) throw TSyntaxError("end without its repeat");
    if (block_.empty()) throw TSyntaxError("repeat with no step before its end", repeatLine_);
    // Checked before the passes are made: a few lines must not grow without bound.
    std::size_t bytes = 0;
    for (const auto& [number, line] : block_) bytes += line.size();
    repeatedSteps_ += block_.size() * static_cast<std::size_t>(passes_);
    repeatedBytes_ += bytes * static_cast<std::size_t>(passes_);
    if (repeatedSteps_ > MaxRepeatedSteps) {
      throw TSyntaxError(
          "the repeats play more than " + std::to_string(MaxRepeatedSteps) + " steps", repeatLine_);
    }
    if (repeatedBytes_ > MaxRepeatedBytes) {
      throw TSyntaxError(
          "the repeats play more than " + std::to_string(MaxRepeatedBytes) + " bytes of steps",
          repeatLine_);
    }
    for (int pass = 2; pass <= passes_; ++pass) {
      for (const auto& [number, line] : block_) steps_.push_back(ReadPass(line, number, pass));
    }
    repeatLine_ = 0;
  }

  // A line of the block in one pass; where the pass changes the line, a fault says which.
  static TScriptStep ReadPass(std::string_view line, int number, int pass) {
    try {
      std::string source;
      const std::vector<TToken> tokens = Tokenize(WithPass(line, pass), source);
      return ReadStep(tokens, std::move(source), number, pass);
    } catch (const TSyntaxError& error) {
      if (line.find(PassMark) == std::string_view::npos) throw TSyntaxError(error.what(), number);
      throw TSyntaxError(std::string(error.what()) + " (pass " + std::to_string(pass) + ")",
                         number);
    }
  }

  std::vector<TScriptStep> steps_;
  int repeatLine_ = 0;  // the line of the open repeat; 0 outside a repeat
  int passes_ = 0;
  std::vector<std::pair<int, std::string_view>> block_;  // its step lines, with their numbers
  // What the repeats play so far: their steps, and the bytes of their lines.
  std::size_t repeatedSteps_ = 0;
  std::size_t repeatedBytes_ = 0;
};

}  // namespace

TScriptParse ParseScript(std::string_view script) {
  TScriptParse parse;
  TScriptReader reader;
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
  } catch (const TSyntaxError& error) {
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
