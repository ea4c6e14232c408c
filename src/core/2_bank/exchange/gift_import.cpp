// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/2_bank/exchange/gift_import.h"

#include <array>
#include <cstdlib>
#include <optional>

#include "core/1_base/utf8.h"
#include "core/2_bank/exchange/import_lines.h"
#include "core/2_bank/gift_text.h"

namespace trivek {

namespace {

constexpr std::string_view CategoryTag = "$CATEGORY:";
constexpr std::string_view Gap = "_____";

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (lower(a[k]) != lower(b[k])) return false;
  }
  return true;
}

// GIFT's escapes; an unknown one keeps its backslash, as platforms read it.
std::string Unescape(std::string_view raw) {
  return UnescapeGiftText(raw, UnknownEscape::Keep).Text;
}

// A [format] marker at the start of a text, taken off it.
TextFormat TakeFormat(std::string_view& text, TextFormat inherited) {
  struct Marker {
    std::string_view Name;
    TextFormat Format;
  };
  constexpr Marker Markers[] = {{"[html]", TextFormat::Html},
                                {"[moodle]", TextFormat::Auto},
                                {"[plain]", TextFormat::Plain},
                                {"[markdown]", TextFormat::Markdown}};
  text = TrimImportBlanks(text);
  for (const Marker& marker : Markers) {
    if (text.size() >= marker.Name.size() &&
        EqualsIgnoringCase(text.substr(0, marker.Name.size()), marker.Name)) {
      text = TrimImportBlanks(text.substr(marker.Name.size()));
      return marker.Format;
    }
  }
  return inherited;
}

// "%-33.333%" at the start of an answer: its weight, taken off it.
std::optional<double> TakeWeight(std::string_view& text) {
  text = TrimImportBlanks(text);
  if (!text.starts_with('%')) return std::nullopt;
  const std::size_t close = text.find('%', 1);
  if (close == std::string_view::npos || close == 1) return std::nullopt;
  const std::string number(text.substr(1, close - 1));
  if (number.find_first_not_of("+-0123456789.,") != std::string::npos) return std::nullopt;
  std::string dotted = number;
  for (char& c : dotted) c = c == ',' ? '.' : c;
  char* end = nullptr;
  const double weight = std::strtod(dotted.c_str(), &end);
  if (end == dotted.c_str() || *end != '\0') return std::nullopt;
  text = TrimImportBlanks(text.substr(close + 1));
  return weight;
}

// The bytes of `chars`, to be looked up one at a time.
constexpr std::array<bool, 256> ByteSet(std::string_view chars) {
  std::array<bool, 256> set{};
  for (const char c : chars) set[static_cast<unsigned char>(c)] = true;
  return set;
}

class PlatformGiftReader {
 public:
  ImportedFile Read(std::string_view utf8) {
    TakeImportLines(utf8, file_, [this](std::string_view line, int number) { Take(line, number); });
    FinishBlock();
    return std::move(file_);
  }

 private:
  void Take(std::string_view line, int number) {
    if (line.starts_with("//")) return;
    if (line.starts_with(CategoryTag)) {
      FinishBlock();
      ImportedEntry entry;
      entry.IsCategory = true;
      entry.Line = number;
      entry.CategoryPath = Unescape(TrimImportBlanks(line.substr(CategoryTag.size())));
      file_.Entries.push_back(std::move(entry));
      return;
    }
    // A blank line inside the answers does not end the question; a new named one does.
    if (line.empty()) {
      if (!AnswersOpen()) FinishBlock();
      return;
    }
    if (line.starts_with("::") && AnswersOpen()) FinishBlock();
    block_.Add(line, number);
  }

  // Whether the block has a "{" not yet closed. The scan goes on from where it stopped, so
  // that a block of many lines is read once, not once for every blank line in it.
  bool AnswersOpen() {
    const std::string_view text = block_.Text();
    static constexpr auto marks = ByteSet("\\{}");
    for (; scanned_ < text.size(); ++scanned_) {
      if (!marks[static_cast<unsigned char>(text[scanned_])]) continue;
      if (text[scanned_] == '\\') {
        ++scanned_;
      } else if (text[scanned_] == '{') {
        answersOpen_ = true;
      } else if (text[scanned_] == '}') {
        answersOpen_ = false;
      }
    }
    return answersOpen_;
  }

  void FinishBlock() {
    if (!block_.Empty()) {
      ImportedEntry entry;
      entry.Line = block_.LineAt(0);
      entry.Question = ReadQuestion();
      file_.Entries.push_back(std::move(entry));
    }
    block_.Clear();
    scanned_ = 0;
    answersOpen_ = false;
  }

  ImportedText Field(std::size_t from, std::size_t to, TextFormat inherited) {
    std::string_view raw = block_.Text().substr(from, to - from);
    ImportedText field;
    std::size_t leading = 0;
    while (leading < raw.size() && IsImportBlank(raw[leading])) ++leading;
    field.Line = block_.LineAt(from + leading);
    field.Format = TakeFormat(raw, inherited);
    field.Utf8 = Unescape(raw);
    return field;
  }

  ImportedQuestion ReadQuestion() {
    const std::string_view text = block_.Text();
    ImportedQuestion question;
    question.Line = block_.LineAt(0);
    std::size_t pos = 0;
    if (text.starts_with("::")) {
      const std::size_t close = text.find("::", 2);
      if (close == std::string_view::npos) {
        question.Unreadable = "у названия вопроса нет закрывающих ::";
        return question;
      }
      pos = close + 2;
    }
    const std::size_t open = FindUnescaped(text, '{', pos);
    if (open == std::string_view::npos) {
      question.Kind = QuestionKind::Description;
      question.Text = Field(pos, text.size(), TextFormat::Auto);
      return question;
    }
    const std::size_t close = FindUnescaped(text, '}', open + 1);
    if (close == std::string_view::npos) {
      question.Unreadable = "у ответов нет закрывающей скобки }";
      return question;
    }
    question.Text = Field(pos, open, TextFormat::Auto);
    const std::string_view tail = TrimImportBlanks(text.substr(close + 1));
    if (!tail.empty() && FindUnescaped(tail, '{', 0) != std::string_view::npos) {
      question.Unreadable =
          "несколько пар скобок { } в одном вопросе (нет пустой строки между "
          "вопросами?)";
      return question;
    }
    if (!tail.empty()) MakeMissingWord(tail, question);
    ReadAnswers(open + 1, close, question);
    return question;
  }

  // Text after the answers: they stood in a gap of the question's text, which Gap marks.
  static void MakeMissingWord(std::string_view tail, ImportedQuestion& question) {
    question.Kind = QuestionKind::MissingWord;
    std::string whole = question.Text.Utf8;
    if (!whole.empty()) whole += ' ';
    whole += std::string(Gap) + ' ' + Unescape(tail);
    question.Text.Utf8 = whole;
  }

  enum class AnswerPart { None, Answer, Feedback, Explanation };

  // Where a scan of the answers is, and what it has seen.
  struct AnswerScan {
    AnswerPart Part = AnswerPart::None;
    std::size_t Start = 0;  // of the part
    bool SawAnswer = false;
    bool SawWrong = false;
    bool AllMatch = true;  // every answer pairs two texts with "->"
  };

  // The kinds the answers show by their first characters: none (an essay), a number, true or
  // false.
  static std::optional<QuestionKind> KindByAnswers(std::string_view answers) {
    if (answers.empty()) return QuestionKind::Essay;
    if (answers.starts_with('#') && !answers.starts_with("####")) return QuestionKind::Numeric;
    const std::string_view first =
        TrimImportBlanks(answers.substr(0, FindUnescaped(answers, '#', 0)));
    for (const std::string_view word : {"t", "f", "true", "false"}) {
      if (EqualsIgnoringCase(first, word)) return QuestionKind::TrueFalse;
    }
    return std::nullopt;
  }

  void ReadAnswers(std::size_t from, std::size_t to, ImportedQuestion& question) {
    const std::string_view answers = TrimImportBlanks(block_.Text().substr(from, to - from));
    if (const auto kind = KindByAnswers(answers)) {
      question.Kind = *kind;
      return;
    }
    const AnswerScan scan = ScanAnswers(from, to, question);
    if (!scan.SawAnswer) {
      if (question.Unreadable.empty()) question.Unreadable = "в скобках нет ответов = или ~";
      return;
    }
    if (scan.AllMatch && !scan.SawWrong) {
      question.Kind = QuestionKind::Matching;
    } else if (!scan.SawWrong) {
      question.Kind = QuestionKind::ShortAnswer;
    }
  }

  // The answers between the braces, from one "=", "~" or "#" to the next.
  AnswerScan ScanAnswers(std::size_t from, std::size_t to, ImportedQuestion& question) {
    const std::string_view text = block_.Text();
    AnswerScan scan;
    scan.Start = from;
    static constexpr auto marks = ByteSet("\\#=~");
    for (std::size_t k = from; k < to; ++k) {
      const char c = text[k];
      if (!marks[static_cast<unsigned char>(c)]) continue;
      if (c == '\\') {
        ++k;
        continue;
      }
      if (scan.Part == AnswerPart::Explanation) continue;
      if (c == '#') {
        FinishPart(k, scan, question);
        const bool general = text.substr(k, 4) == "####";
        scan.Part = general                         ? AnswerPart::Explanation
                    : scan.Part == AnswerPart::None ? AnswerPart::None
                                                    : AnswerPart::Feedback;
        if (general) k += 3;
        scan.Start = k + 1;
        continue;
      }
      if (c != '=' && c != '~') continue;
      FinishPart(k, scan, question);
      ImportedAnswer answer = StartAnswer(k, to);
      scan.SawWrong = scan.SawWrong || answer.Percent < 100;
      scan.SawAnswer = true;
      question.Answers.push_back(std::move(answer));
      scan.Part = AnswerPart::Answer;
      scan.Start = k + 1;
    }
    FinishPart(to, scan, question);
    return scan;
  }

  // An answer that begins with its mark at `k`: "=" right, "~" wrong, "~=" right as platforms
  // export it (`k` moves on to the "=").
  ImportedAnswer StartAnswer(std::size_t& k, std::size_t to) const {
    const std::string_view text = block_.Text();
    ImportedAnswer answer;
    answer.Percent = text[k] == '=' ? 100 : 0;
    if (text[k] == '~') {
      std::size_t next = k + 1;
      while (next < to && IsImportBlank(text[next])) ++next;
      if (next < to && text[next] == '=') {
        answer.Percent = 100;
        k = next;
      }
    }
    return answer;
  }

  // Ends the part that runs to `end`: the text before the first answer (which must be blank),
  // an answer with its weight, its feedback, or the general feedback.
  void FinishPart(std::size_t end, AnswerScan& scan, ImportedQuestion& question) {
    const std::string_view text = block_.Text();
    switch (scan.Part) {
      case AnswerPart::None:
        if (!TrimImportBlanks(text.substr(scan.Start, end - scan.Start)).empty()) {
          question.Unreadable = "текст перед первым = или ~ в ответах";
        }
        return;
      case AnswerPart::Explanation:
        question.Explanation = Field(scan.Start, end, question.Text.Format);
        return;
      case AnswerPart::Feedback:
        question.Answers.back().Feedback =
            Field(scan.Start, end, question.Answers.back().Text.Format);
        return;
      case AnswerPart::Answer:
        break;
    }
    std::string_view raw = text.substr(scan.Start, end - scan.Start);
    ImportedAnswer& answer = question.Answers.back();
    if (auto weight = TakeWeight(raw)) answer.Percent = *weight;
    const auto at = static_cast<std::size_t>(raw.data() - text.data());
    answer.Text = Field(at, at + raw.size(), question.Text.Format);
    scan.AllMatch = scan.AllMatch && answer.Text.Utf8.find("->") != std::string::npos;
  }

  ImportedFile file_;
  GiftBlock block_;
  std::size_t scanned_ = 0;  // of the block's text, by AnswersOpen
  bool answersOpen_ = false;
};

}  // namespace

ImportedFile ReadPlatformGift(std::string_view utf8) {
  return PlatformGiftReader().Read(utf8);
}

}  // namespace trivek
