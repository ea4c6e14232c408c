// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/2_bank/exchange/list_import.h"

#include <algorithm>
#include <array>
#include <climits>
#include <optional>

#include "core/1_base/cp1251.h"
#include "core/1_base/utf8.h"
#include "core/2_bank/exchange/import_lines.h"

namespace trivek {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The letters alternatives are labelled with, in their order, as UTF-8.
constexpr std::array<std::string_view, 6> CyrillicLower = {"а", "б", "в", "г", "д", "е"};
constexpr std::array<std::string_view, 6> CyrillicUpper = {"А", "Б", "В", "Г", "Д", "Е"};
constexpr std::array<std::string_view, 6> LatinLower = {"a", "b", "c", "d", "e", "f"};
constexpr std::array<std::string_view, 6> LatinUpper = {"A", "B", "C", "D", "E", "F"};
constexpr std::array<const std::array<std::string_view, 6>*, 4> Alphabets = {
    &CyrillicLower, &CyrillicUpper, &LatinLower, &LatinUpper};

// A label at the start of `line`: its place among the alternatives (0 for а, a, А or 1) and
// the text after it; a number is Numbered. The separator is ")" or ".", then a blank.
struct Label {
  int Place = -1;
  bool Numbered = false;
  char Separator = 0;
  std::string_view Rest;
};

std::optional<Label> ReadLabel(std::string_view line) {
  Label label;
  std::size_t length = 0;
  if (!line.empty() && IsDigit(line[0])) {
    int number = 0;
    while (length < line.size() && length < 3 && IsDigit(line[length])) {
      number = number * 10 + (line[length] - '0');
      ++length;
    }
    label.Place = number - 1;
    label.Numbered = true;
  } else {
    for (const auto* alphabet : Alphabets) {
      for (std::size_t k = 0; k < alphabet->size() && label.Place < 0; ++k) {
        if (line.starts_with((*alphabet)[k])) {
          label.Place = static_cast<int>(k);
          length = (*alphabet)[k].size();
        }
      }
    }
  }
  if (label.Place < 0 || length >= line.size()) return std::nullopt;
  label.Separator = line[length];
  if (label.Separator != ')' && label.Separator != '.') return std::nullopt;
  const std::string_view rest = line.substr(length + 1);
  if (!rest.empty() && rest[0] != ' ' && rest[0] != '\t') return std::nullopt;
  label.Rest = TrimImportBlanks(rest);
  if (label.Rest.empty()) return std::nullopt;
  return label;
}

// "Ответ: б", "Правильный ответ - 2", "Ключ: Б)": the text after the word, or nullopt.
std::optional<std::string_view> AnswerLine(std::string_view line) {
  for (const std::string_view word :
       {"Правильный ответ", "правильный ответ", "ПРАВИЛЬНЫЙ ОТВЕТ", "Верный ответ", "Ответ",
        "ответ", "ОТВЕТ", "Ключ", "ключ", "КЛЮЧ"}) {
    if (!line.starts_with(word)) continue;
    std::string_view rest = TrimImportBlanks(line.substr(word.size()));
    if (rest.starts_with(":") || rest.starts_with("-")) {
      rest = TrimImportBlanks(rest.substr(1));
    } else if (rest.starts_with("—")) {
      rest = TrimImportBlanks(rest.substr(std::string_view("—").size()));
    } else {
      continue;
    }
    return rest;
  }
  return std::nullopt;
}

std::optional<std::string_view> AfterWord(std::string_view line,
                                          std::initializer_list<std::string_view> words) {
  for (const std::string_view word : words) {
    if (!line.starts_with(word)) continue;
    std::string_view rest = TrimImportBlanks(line.substr(word.size()));
    if (rest.starts_with(":")) return TrimImportBlanks(rest.substr(1));
  }
  return std::nullopt;
}

bool IsTopicLine(std::string_view line) {
  for (const std::string_view word : {"Тема ", "Тема:", "ТЕМА ", "Раздел ", "Раздел:", "РАЗДЕЛ "}) {
    if (line.starts_with(word)) return true;
  }
  return false;
}

// The place an answer line names: a letter of any of the alphabets or a number.
int PlaceNamed(std::string_view answer) {
  if (!answer.empty() && IsDigit(answer[0])) {
    std::size_t k = 0;
    int number = 0;
    while (k < answer.size() && k < 3 && IsDigit(answer[k]))
      number = number * 10 + (answer[k++] - '0');
    const std::string_view rest = TrimImportBlanks(answer.substr(k));
    return rest.empty() || rest == ")" || rest == "." ? number - 1 : -1;
  }
  for (const auto* alphabet : Alphabets) {
    for (std::size_t k = 0; k < alphabet->size(); ++k) {
      if (!answer.starts_with((*alphabet)[k])) continue;
      const std::string_view rest = TrimImportBlanks(answer.substr((*alphabet)[k].size()));
      if (rest.empty() || rest == ")" || rest == ".") return static_cast<int>(k);
    }
  }
  return -1;
}

class ListReader {
 public:
  ImportedFile Read(std::string_view utf8) {
    TakeImportLines(utf8, file_, [this](std::string_view line, int number) { Take(line, number); });
    Close();
    return std::move(file_);
  }

 private:
  enum class Part { None, Text, Alternatives, Explanation };

  void Take(std::string_view line, int number) {
    if (line.empty()) {
      if (part_ == Part::Explanation) part_ = Part::Alternatives;
      return;
    }
    if (IsTopicLine(line) && part_ != Part::Text) {
      Close();
      ImportedEntry entry;
      entry.IsCategory = true;
      entry.Line = number;
      std::string title(line);
      while (!title.empty() && (title.back() == '.' || title.back() == ':')) title.pop_back();
      entry.CategoryPath = title;
      file_.Entries.push_back(std::move(entry));
      return;
    }
    if (open_) {
      if (auto answer = AnswerLine(line)) return TakeAnswer(*answer, number);
      if (auto explanation =
              AfterWord(line, {"Пояснение", "пояснение", "Комментарий", "Объяснение"})) {
        question_.Explanation = {std::string(*explanation), TextFormat::Plain, number};
        part_ = Part::Explanation;
        return;
      }
      if (TakeAlternative(line, number)) return;
    }
    // A question may be marked like a right alternative ("*" of emphasis in a document).
    if (line.starts_with("*") || line.starts_with("+")) line = TrimImportBlanks(line.substr(1));
    const std::optional<Label> label = ReadLabel(line);
    if (label && label->Numbered) {
      Close();
      Start(number, std::string(label->Rest), label->Separator);
      return;
    }
    if (!open_) {
      // Text before the first numbered question, or between questions: a heading, left alone.
      return;
    }
    Continue(line);
  }

  // An alternative of the open question, "*б) text" with its mark; false when the line is none.
  bool TakeAlternative(std::string_view line, int number) {
    bool marked = false;
    std::string_view unmarked = line;
    if (unmarked.starts_with("*") || unmarked.starts_with("+")) {
      marked = true;
      unmarked = TrimImportBlanks(unmarked.substr(1));
    }
    const std::optional<Label> label = ReadLabel(unmarked);
    if (!label || label->Place != static_cast<int>(question_.Answers.size())) return false;
    if (answerGiven_) return false;
    if (label->Numbered) {
      // A number is the next question's rather than an alternative's when it follows four
      // alternatives written in the question's own style.
      if (!question_.Answers.empty() && !numbered_) return false;
      if (label->Separator == questionSeparator_ && question_.Answers.size() >= 4) return false;
      if (question_.Answers.empty() && label->Place != 0) return false;
    } else if (!question_.Answers.empty() && numbered_) {
      return false;
    }
    numbered_ = label->Numbered;
    ImportedAnswer answer;
    answer.Text = {std::string(label->Rest), TextFormat::Plain, number};
    answer.Percent = marked ? 100 : 0;
    question_.Answers.push_back(std::move(answer));
    part_ = Part::Alternatives;
    return true;
  }

  void TakeAnswer(std::string_view answer, int number) {
    const int place = PlaceNamed(answer);
    if (place < 0 || place >= static_cast<int>(question_.Answers.size())) {
      question_.Unreadable = "строка " + std::to_string(number) + " «" + std::string(answer) +
                             "» не называет ни одну из альтернатив (пишут «Ответ: б»)";
      answerGiven_ = true;
      return;
    }
    for (auto& alternative : question_.Answers) alternative.Percent = 0;
    question_.Answers[static_cast<std::size_t>(place)].Percent = 100;
    answerGiven_ = true;
    part_ = Part::Alternatives;
  }

  // A line that goes on the text before it.
  void Continue(std::string_view line) {
    switch (part_) {
      case Part::Text:
        question_.Text.Utf8 += '\n';
        question_.Text.Utf8 += line;
        return;
      case Part::Explanation:
        question_.Explanation.Utf8 += '\n';
        question_.Explanation.Utf8 += line;
        return;
      case Part::Alternatives:
        if (!question_.Answers.empty() && !answerGiven_) {
          question_.Answers.back().Text.Utf8 += ' ';
          question_.Answers.back().Text.Utf8 += line;
        }
        return;
      case Part::None:
        return;
    }
  }

  void Start(int number, std::string text, char separator) {
    question_ = ImportedQuestion();
    question_.Line = number;
    question_.Text = {std::move(text), TextFormat::Plain, number};
    questionSeparator_ = separator;
    numbered_ = false;
    answerGiven_ = false;
    part_ = Part::Text;
    open_ = true;
  }

  void Close() {
    if (!open_) return;
    if (question_.Answers.empty()) question_.Kind = QuestionKind::Description;
    ImportedEntry entry;
    entry.Line = question_.Line;
    entry.Question = std::move(question_);
    file_.Entries.push_back(std::move(entry));
    open_ = false;
    part_ = Part::None;
  }

  ImportedFile file_;
  ImportedQuestion question_;
  Part part_ = Part::None;
  char questionSeparator_ = 0;
  bool numbered_ = false;
  bool answerGiven_ = false;
  bool open_ = false;
};

// Windows-1252's characters of 0x80 to 0x9F; the rest of its upper half is Latin-1.
constexpr char32_t Windows1252High[32] = {
    0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x8D,   0x017D, 0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};

bool ToWindows1252(char32_t code, unsigned char& byte) {
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
    byte = static_cast<unsigned char>(code);
    return true;
  }
  for (unsigned k = 0; k < 32; ++k) {
    if (Windows1252High[k] == code) {
      byte = static_cast<unsigned char>(0x80 + k);
      return true;
    }
  }
  return false;
}

// Follows bytes as they come and says whether they can still be the start of UTF-8 that
// DecodeUtf8At reads without a fault: no stray or overlong byte, no surrogate, nothing beyond
// U+10FFFF.
class Utf8Prefix {
 public:
  bool Take(unsigned char byte) {
    if (needed_ == 0) {
      low_ = 0x80, high_ = 0xBF;
      if (byte < 0x80) return true;
      if (byte >= 0xC2 && byte <= 0xDF) return needed_ = 1, true;
      if (byte == 0xE0) return needed_ = 2, low_ = 0xA0, true;
      if (byte == 0xED) return needed_ = 2, high_ = 0x9F, true;
      if (byte >= 0xE1 && byte <= 0xEF) return needed_ = 2, true;
      if (byte == 0xF0) return needed_ = 3, low_ = 0x90, true;
      if (byte >= 0xF1 && byte <= 0xF3) return needed_ = 3, true;
      if (byte == 0xF4) return needed_ = 3, high_ = 0x8F, true;
      return false;
    }
    if (byte < low_ || byte > high_) return false;
    low_ = 0x80, high_ = 0xBF;
    --needed_;
    return true;
  }
  bool Whole() const { return needed_ == 0; }

 private:
  int needed_ = 0;
  unsigned char low_ = 0x80, high_ = 0xBF;
};

// The bytes each character of `utf8` is in `encoding` when they make UTF-8 again, or nullopt
// when a character is not there or the bytes are no UTF-8. A text that was not encoded twice
// shows it within its first few letters, and is not converted to its end.
template <typename ToByte>
std::optional<std::string> UnencodedUtf8(std::string_view utf8, ToByte toByte) {
  std::string bytes;
  Utf8Prefix prefix;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const Utf8Char next = DecodeUtf8At(utf8, pos);
    unsigned char byte = 0;
    if (next.Fault != Utf8Fault::None || !toByte(next.Code, byte)) return std::nullopt;
    if (!prefix.Take(byte)) return std::nullopt;
    bytes += static_cast<char>(byte);
    pos += next.Size;
  }
  if (!prefix.Whole()) return std::nullopt;
  return bytes;
}

// Windows-1251 leaves 0x98 unassigned: misread, the byte became U+0098 or the replacement
// character, and it stands in "И" (D0 98) and "ј" (D1 98).
bool ToWindows1251(char32_t code, unsigned char& byte) {
  if (code == 0x98 || code == 0xFFFD) {
    byte = 0x98;
    return true;
  }
  return UnicodeToCp1251(code, byte);
}

bool IsValidUtf8(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    const Utf8Char next = DecodeUtf8At(text, pos);
    if (next.Fault != Utf8Fault::None) return false;
    pos += next.Size;
  }
  return true;
}

}  // namespace

ImportedFile ReadTypedList(std::string_view utf8) {
  return ListReader().Read(utf8);
}

void MarkPicturesAndTables(ImportedFile& file, const std::vector<int>& pictureLines,
                           const std::vector<int>& tableLines) {
  for (std::size_t k = 0; k < file.Entries.size(); ++k) {
    ImportedEntry& entry = file.Entries[k];
    if (entry.IsCategory) continue;
    const int first = entry.Line;
    const int end = k + 1 < file.Entries.size() ? file.Entries[k + 1].Line : INT_MAX;
    auto within = [&](const std::vector<int>& lines) {
      return std::any_of(lines.begin(), lines.end(),
                         [&](int line) { return line >= first && line < end; });
    };
    entry.Question.HasFiles = entry.Question.HasFiles || within(pictureLines);
    entry.Question.HasTable = entry.Question.HasTable || within(tableLines);
  }
}

bool LooksLikeTypedList(std::string_view utf8) {
  int questions = 0, alternatives = 0, marks = 0;
  for (const std::string_view raw : SplitLines(utf8)) {
    const std::string_view line = TrimImportBlanks(raw);
    if (line.find('{') != std::string_view::npos || line.starts_with("ANSWER:")) return false;
    if (AnswerLine(line)) ++marks;
    std::string_view unmarked = line;
    if (unmarked.starts_with("*") || unmarked.starts_with("+")) {
      unmarked = TrimImportBlanks(unmarked.substr(1));
      if (ReadLabel(unmarked)) ++marks;
    }
    if (const auto label = ReadLabel(unmarked)) ++(label->Numbered ? questions : alternatives);
  }
  // Numbered alternatives count as questions here: lettered ones must be plainly there.
  return questions > 0 && alternatives >= 3 && marks > 0;
}

std::optional<std::string> MendedDoubleEncoded(std::string_view utf8, std::string& how) {
  // Only text beyond ASCII can have been encoded twice; a real text of Latin-1 letters does not
  // read back as UTF-8 beyond ASCII.
  const bool beyondAscii = std::any_of(
      utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  if (!beyondAscii) return std::nullopt;
  const std::pair<const char*, bool (*)(char32_t, unsigned char&)> readings[] = {
      {"Windows-1251", &ToWindows1251}, {"Windows-1252", &ToWindows1252}};
  for (const auto& [name, toByte] : readings) {
    const std::optional<std::string> bytes = UnencodedUtf8(utf8, toByte);
    if (!bytes || !IsValidUtf8(*bytes) || bytes->size() == utf8.size()) continue;
    bool multibyte = false;
    for (const char c : *bytes) multibyte = multibyte || static_cast<unsigned char>(c) >= 0x80;
    if (!multibyte) continue;
    how = name;
    return bytes;
  }
  return std::nullopt;
}

bool MendDoubleEncoded(std::string& utf8, std::string& how) {
  std::optional<std::string> mended = MendedDoubleEncoded(utf8, how);
  if (!mended) return false;
  utf8 = std::move(*mended);
  return true;
}

}  // namespace trivek
