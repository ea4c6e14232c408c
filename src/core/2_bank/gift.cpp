#include "core/2_bank/gift.h"

#include <optional>

#include "core/1_base/cp1251.h"

namespace trivek {

namespace {

constexpr std::string_view CategoryTag = "$CATEGORY:";
constexpr std::string_view SpecialCharacters = "~=#{}:\\";

// A carriage return counts as a blank, so a text never ends in one that a line end would eat.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

struct TSourceLine {
  std::string Text;  // Windows-1251, without its line end
  int Number = 0;
};

// Splits the source into lines converted to Windows-1251, noting lines that cannot be.
std::vector<TSourceLine> SourceLines(std::string_view utf8, std::vector<TSourceProblem>& problems) {
  if (utf8.starts_with("\xEF\xBB\xBF")) utf8.remove_prefix(3);
  std::vector<TSourceLine> lines;
  int number = 0;
  while (!utf8.empty()) {
    const std::size_t end = utf8.find('\n');
    std::string_view line = utf8.substr(0, end);
    utf8.remove_prefix(end == std::string_view::npos ? utf8.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    ++number;
    std::size_t bad = std::string::npos;
    std::string text = Utf8ToCp1251(line, &bad);
    if (bad != std::string::npos) {
      problems.push_back({number, "character " + std::to_string(bad + 1) +
                                      " of the line is not valid UTF-8 or has no "
                                      "Windows-1251 form"});
    }
    lines.push_back({std::move(text), number});
  }
  return lines;
}

// The text of one question block: its lines trimmed and joined by single blanks, with the
// source line of every byte.
class TBlock {
 public:
  void Add(std::string_view line, int number) {
    if (!text_.empty()) {
      text_ += ' ';
      lines_.push_back(number);
    }
    text_ += line;
    lines_.insert(lines_.end(), line.size(), number);
  }
  bool Empty() const { return text_.empty(); }
  const std::string& Text() const { return text_; }
  int LineAt(std::size_t pos) const {
    if (lines_.empty()) return 0;
    return lines_[pos < lines_.size() ? pos : lines_.size() - 1];
  }
  void Clear() {
    text_.clear();
    lines_.clear();
  }

 private:
  std::string text_;
  std::vector<int> lines_;
};

// Replaces the escapes of a raw field by what they stand for; nullopt (and a problem) for an
// escape this subset does not know.
std::optional<std::string> Unescape(std::string_view raw, int line,
                                    std::vector<TSourceProblem>& problems) {
  std::string text;
  for (std::size_t k = 0; k < raw.size(); ++k) {
    if (raw[k] != '\\') {
      text += raw[k];
      continue;
    }
    if (k + 1 == raw.size()) {
      problems.push_back({line, "a backslash ends the text; write \\\\ for a backslash"});
      return std::nullopt;
    }
    const char next = raw[++k];
    if (next == 'n') {
      text += '\n';
    } else if (SpecialCharacters.find(next) != std::string_view::npos) {
      text += next;
    } else {
      problems.push_back({line, std::string("unknown escape \\") + next});
      return std::nullopt;
    }
  }
  return text;
}

// Finds the first unescaped `c` at or after `from`.
std::size_t FindUnescaped(std::string_view text, char c, std::size_t from) {
  for (std::size_t k = from; k < text.size(); ++k) {
    if (text[k] == '\\') {
      ++k;
    } else if (text[k] == c) {
      return k;
    }
  }
  return std::string_view::npos;
}

class TGiftParser {
 public:
  explicit TGiftParser(std::vector<TSourceProblem>& problems) : problems_(problems) {}

  TCourse Parse(std::string_view utf8) {
    for (const TSourceLine& line : SourceLines(utf8, problems_)) Take(line);
    FinishBlock();
    return std::move(course_);
  }

 private:
  void Take(const TSourceLine& line) {
    const std::string_view text = Trim(line.Text);
    if (text.starts_with("//")) return;
    if (text.starts_with(CategoryTag)) {
      FinishBlock();
      StartTopic(Trim(text.substr(CategoryTag.size())), line.Number);
      return;
    }
    if (text.empty()) {
      FinishBlock();
      return;
    }
    block_.Add(text, line.Number);
  }

  void StartTopic(std::string_view raw, int line) {
    TCourseTopic topic;
    topic.Title.Line = line;
    if (auto title = Unescape(raw, line, problems_)) topic.Title.Text = *title;
    if (raw.empty()) problems_.push_back({line, "the topic has no title"});
    course_.Topics.push_back(std::move(topic));
  }

  void FinishBlock() {
    if (!block_.Empty()) ParseQuestion();
    block_.Clear();
  }

  void Problem(std::size_t pos, std::string what) {
    problems_.push_back({block_.LineAt(pos), std::move(what)});
  }

  // Unescapes and trims the raw field text[from, to) into `field`; false on a bad escape.
  bool Field(std::size_t from, std::size_t to, TSourceText& field) {
    const std::string_view whole = block_.Text();
    std::string_view raw = whole.substr(from, to - from);
    while (!raw.empty() && IsBlank(raw.front())) {
      raw.remove_prefix(1);
      ++from;
    }
    field.Line = block_.LineAt(from);
    auto text = Unescape(Trim(raw), field.Line, problems_);
    if (!text) return false;
    field.Text = std::move(*text);
    return true;
  }

  void ParseQuestion() {
    const std::string_view text = block_.Text();
    TCourseQuestion question;
    question.Line = block_.LineAt(0);
    std::size_t pos = 0;
    if (text.starts_with("::")) {
      const std::size_t close = text.find("::", 2);
      if (close == std::string_view::npos) return Problem(0, "the question name has no closing ::");
      pos = close + 2;
    }
    const std::size_t open = FindUnescaped(text, '{', pos);
    if (open == std::string_view::npos) {
      return Problem(pos, "the question has no answers in braces { }");
    }
    const std::size_t stray = FindUnescaped(text.substr(0, open), '}', pos);
    if (stray != std::string_view::npos) return Problem(stray, "a } before the answers; write \\}");
    if (!Field(pos, open, question.Text)) return;
    if (question.Text.Text.empty()) return Problem(pos, "the question has no text");
    const std::size_t close = ParseAnswers(open + 1, question);
    if (close == std::string_view::npos) return;
    if (!Trim(text.substr(close + 1)).empty()) {
      return Problem(close + 1,
                     "text after the closing brace (a blank line must separate questions)");
    }
    if (course_.Topics.empty()) {
      return Problem(0, "a question before the first $CATEGORY line");
    }
    course_.Topics.back().Questions.push_back(std::move(question));
  }

  enum class TPart { None, Right, Wrong, Explanation };

  // Parses the alternatives and the explanation from `pos`; returns the position of the
  // closing brace, or npos after a problem.
  std::size_t ParseAnswers(std::size_t pos, TCourseQuestion& question) {
    const std::string_view text = block_.Text();
    TPart part = TPart::None;
    std::size_t partStart = pos;
    auto finishPart = [&](std::size_t end) {
      if (part == TPart::None) {
        if (!Trim(text.substr(partStart, end - partStart)).empty()) {
          Problem(partStart, "text before the first = or ~ of the answers");
          return false;
        }
        return true;
      }
      TSourceText field;
      if (!Field(partStart, end, field)) return false;
      if (part == TPart::Explanation) {
        question.Explanation = std::move(field);
        return true;
      }
      if (field.Text.empty()) {
        Problem(partStart, "an empty alternative");
        return false;
      }
      (part == TPart::Right ? question.Right : question.Wrong).push_back(std::move(field));
      return true;
    };
    for (std::size_t k = pos; k < text.size(); ++k) {
      const char c = text[k];
      if (c == '\\') {
        ++k;
        continue;
      }
      if (c == '}') return finishPart(k) ? k : std::string_view::npos;
      if (c == '{') {
        Problem(k, "a { inside the answers; write \\{");
        return std::string_view::npos;
      }
      // The explanation runs to the closing brace: = ~ # are plain text there.
      if ((c != '=' && c != '~' && c != '#') || part == TPart::Explanation) continue;
      const bool explanation = c == '#' && text.substr(k, 4) == "####";
      if (c == '#' && !explanation) {
        Problem(k, "a # in the answers: only ####explanation is known; write \\#");
        return std::string_view::npos;
      }
      if (!finishPart(k)) return std::string_view::npos;
      part = explanation ? TPart::Explanation : c == '=' ? TPart::Right : TPart::Wrong;
      if (explanation) k += 3;
      partStart = k + 1;
    }
    Problem(pos - 1,
            "the answers have no closing brace } before the blank line that ends the question");
    return std::string_view::npos;
  }

  std::vector<TSourceProblem>& problems_;
  TCourse course_;
  TBlock block_;
};

}  // namespace

TCourse ParseGift(std::string_view utf8, std::vector<TSourceProblem>& problems) {
  return TGiftParser(problems).Parse(utf8);
}

std::string EscapeGiftText(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    if (SpecialCharacters.find(c) != std::string_view::npos) out += '\\';
    out += c;
  }
  return out;
}

std::string WriteGift(const TCourse& course) {
  auto utf8 = [](std::string_view text) { return Cp1251ToUtf8(EscapeGiftText(text)); };
  std::string out;
  for (const TCourseTopic& topic : course.Topics) {
    out += "$CATEGORY: " + utf8(topic.Title.Text) + "\n";
    for (const TCourseQuestion& question : topic.Questions) {
      out += "\n" + utf8(question.Text.Text) + " {\n";
      for (const TSourceText& right : question.Right) out += "=" + utf8(right.Text) + "\n";
      for (const TSourceText& wrong : question.Wrong) out += "~" + utf8(wrong.Text) + "\n";
      if (!question.Explanation.Text.empty()) {
        out += "####" + utf8(question.Explanation.Text) + "\n";
      }
      out += "}\n";
    }
    out += "\n";
  }
  return out;
}

}  // namespace trivek
