// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/2_bank/gift.h"

#include <optional>

#include "core/1_base/cp1251.h"
#include "core/1_base/source_encoding.h"
#include "core/1_base/utf8.h"
#include "core/2_bank/gift_text.h"

namespace trivek {

namespace {

constexpr std::string_view CategoryTag = "$CATEGORY:";

// A carriage return counts as a blank, so a text never ends in one that a line end would eat.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

struct SourceLine {
  std::string Text;  // Windows-1251, without its line end
  int Number = 0;
};

// The line of the first byte that no text has: malformed UTF-8 or a zero.
int FirstLineNotText(std::string_view bytes) {
  int line = 1;
  for (std::size_t pos = 0; pos < bytes.size();) {
    const Utf8Char next = DecodeUtf8At(bytes, pos);
    if (next.Fault == Utf8Fault::NotUtf8 || next.Code == 0) break;
    if (bytes[pos] == '\n' || (bytes[pos] == '\r' && bytes.substr(pos + 1, 1) != "\n")) ++line;
    pos += next.Size;
  }
  return line;
}

// One message for a file that is not UTF-8 as a whole (another encoding, or not text), rather
// than one for every line it breaks; nullopt when the bytes are UTF-8.
std::optional<SourceProblem> EncodingProblem(std::string_view bytes) {
  const EncodingGuess guess = GuessEncoding(bytes);
  const std::string utf16 =
      "файл в кодировке UTF-16 (два байта на знак), а не UTF-8: сохраните его в UTF-8 или "
      "прочитайте командой trivek-bank import --encoding utf-16";
  switch (guess.Encoding) {
    case TextEncoding::Utf16Le:
    case TextEncoding::Utf16Be:
      return SourceProblem{1, utf16};
    case TextEncoding::Cp1251:
      return SourceProblem{FirstLineNotText(bytes),
                           "файл не в UTF-8 (впервые здесь): похоже, он в Windows-1251 (байт "
                           "на русскую букву); сохраните его в UTF-8 (iconv -f WINDOWS-1251 -t "
                           "UTF-8) или прочитайте командой trivek-bank import --encoding "
                           "cp1251"};
    case TextEncoding::Utf8:
      break;
  }
  if (guess.Binary) {
    return SourceProblem{FirstLineNotText(bytes),
                         "файл не текстовый: в нем нулевые байты или байты, которые не читаются "
                         "ни в одной кодировке"};
  }
  return std::nullopt;
}

// Why the character at `pos` of a UTF-8 line cannot be in a bank, or "" when it can.
std::string CharacterProblem(std::string_view line, std::size_t pos, std::size_t index) {
  const Utf8Char next = DecodeUtf8At(line, pos);
  const std::string where = "знак " + std::to_string(index + 1) + " строки";
  switch (next.Fault) {
    case Utf8Fault::NotUtf8:
      return where + " — не UTF-8";
    case Utf8Fault::Overlong:
      return where + " записан лишними байтами (overlong), это не UTF-8";
    case Utf8Fault::Surrogate:
    case Utf8Fault::TooLarge:
      return where + " — не UTF-8 (такого знака нет)";
    case Utf8Fault::None:
      break;
  }
  unsigned char byte = 0;
  if (UnicodeToCp1251(next.Code, byte)) return "";
  return where + ", " + std::string(line.substr(pos, next.Size)) + " (" + CodePointName(next.Code) +
         "), не записывается в Windows-1251";
}

// Splits the source into lines converted to Windows-1251 (any line ends), noting the first
// character of a line that cannot be converted.
std::vector<SourceLine> SourceLines(std::string_view utf8, std::vector<SourceProblem>& problems,
                                    bool wholeFileChecked) {
  if (auto problem = wholeFileChecked ? std::nullopt : EncodingProblem(utf8)) {
    problems.push_back(*problem);
    return {};
  }
  if (utf8.starts_with("\xEF\xBB\xBF")) utf8.remove_prefix(3);
  std::vector<SourceLine> lines;
  int number = 0;
  for (const std::string_view line : SplitLines(utf8)) {
    ++number;
    // A comment never reaches the bank: it may hold any character, as long as it is UTF-8.
    const std::size_t first = line.find_first_not_of(" \t");
    const bool comment = first != std::string_view::npos && line.substr(first).starts_with("//");
    // One conversion per line; the message is made only for a character that fails.
    std::size_t bad = std::string::npos;
    std::string converted = Utf8ToCp1251(line, &bad);
    if (bad != std::string::npos) {
      std::size_t pos = 0;
      std::size_t index = 0;
      for (; index < bad; ++index) pos += DecodeUtf8At(line, pos).Size;
      // In a comment only a byte that is not UTF-8 counts.
      for (; comment && pos < line.size() && DecodeUtf8At(line, pos).Fault == Utf8Fault::None;
           ++index)
        pos += DecodeUtf8At(line, pos).Size;
      if (pos < line.size()) problems.push_back({number, CharacterProblem(line, pos, index)});
    }
    lines.push_back({std::move(converted), number});
  }
  return lines;
}

// Replaces the escapes of a raw field by what they stand for; nullopt (and a problem) for an
// escape this subset does not know.
std::optional<std::string> Unescape(std::string_view raw, int line,
                                    std::vector<SourceProblem>& problems) {
  UnescapedText unescaped = UnescapeGiftText(raw, UnknownEscape::Refuse);
  if (!unescaped.Problem.empty()) {
    problems.push_back({line, std::move(unescaped.Problem)});
    return std::nullopt;
  }
  return std::move(unescaped.Text);
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t k = 0; k < prefix.size(); ++k) {
    const char a = text[k] >= 'A' && text[k] <= 'Z' ? char(text[k] - 'A' + 'a') : text[k];
    if (a != prefix[k]) return false;
  }
  return true;
}

// Tags that platforms write into texts; a learner would see them as written.
constexpr std::string_view HtmlTags[] = {
    "p",   "br",  "b",    "i",   "u",    "em", "strong", "span",  "div",   "h1",    "h2",    "h3",
    "h4",  "h5",  "h6",   "ul",  "ol",   "li", "table",  "tr",    "td",    "th",    "img",   "a",
    "sub", "sup", "font", "pre", "code", "hr", "audio",  "video", "tbody", "thead", "center"};

// The first HTML tag in a text ("<p>", "</strong>"), or "" when there is none.
std::string FindHtmlTag(std::string_view text) {
  for (std::size_t open = text.find('<'); open != std::string_view::npos;
       open = text.find('<', open + 1)) {
    std::size_t name = open + 1;
    if (name < text.size() && text[name] == '/') ++name;
    for (const std::string_view tag : HtmlTags) {
      if (!StartsWithIgnoringCase(text.substr(name), tag)) continue;
      const std::size_t after = name + tag.size();
      if (after < text.size() && (text[after] == '>' || text[after] == ' ' || text[after] == '/')) {
        const std::size_t close = text.find('>', after);
        if (close != std::string_view::npos)
          return std::string(text.substr(open, close - open + 1));
      }
    }
  }
  return "";
}

constexpr std::string_view FormatMarkers[] = {"[html]", "[moodle]", "[markdown]", "[plain]"};

// Why a text would not show to learners as written, or "" when it would.
std::string MarkupProblem(std::string_view text) {
  for (const std::string_view marker : FormatMarkers) {
    if (StartsWithIgnoringCase(text, marker)) {
      return "метка формата " + std::string(marker) +
             ": база хранит простой текст (GIFT платформы переводит trivek-bank import)";
    }
  }
  const std::string tag = FindHtmlTag(text);
  if (!tag.empty()) {
    return "разметка HTML " + tag +
           " показалась бы ученикам как есть (GIFT платформы переводит trivek-bank import)";
  }
  return "";
}

// "%50%" at the start of an alternative: a weight, which the subset does not have.
bool StartsWithWeight(std::string_view text) {
  if (!text.starts_with('%')) return false;
  const std::size_t close = text.find('%', 1);
  if (close == std::string_view::npos || close == 1) return false;
  return text.substr(1, close - 1).find_first_not_of("-+0123456789.,") == std::string_view::npos;
}

constexpr std::string_view PlatformCategoryPrefixes[] = {"$course$", "$system$", "$module$", "$cat",
                                                         "$coursecategory$"};

bool IsTrueFalseAnswer(std::string_view answer) {
  for (const std::string_view word : {"t", "f", "true", "false"}) {
    if (answer.size() == word.size() && StartsWithIgnoringCase(answer, word)) return true;
  }
  return false;
}

class GiftParser {
 public:
  explicit GiftParser(std::vector<SourceProblem>& problems) : problems_(problems) {}

  // `wholeFileChecked`: the text is known to be UTF-8 without a zero byte, which is all the look
  // at the file as a whole finds.
  GiftCourse Parse(std::string_view utf8, bool wholeFileChecked = false) {
    for (const SourceLine& line : SourceLines(utf8, problems_, wholeFileChecked)) Take(line);
    FinishBlock();
    return std::move(course_);
  }

 private:
  void Take(const SourceLine& line) {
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
    CourseTopic topic;
    topic.Title.Line = line;
    if (auto title = Unescape(raw, line, problems_)) topic.Title.Text = *title;
    if (raw.empty()) problems_.push_back({line, "у темы нет названия"});
    for (const std::string_view prefix : PlatformCategoryPrefixes) {
      if (raw.starts_with(prefix)) {
        problems_.push_back({line, "путь категории платформы (" + std::string(prefix) +
                                       "...): напишите только название темы или прочитайте файл "
                                       "командой trivek-bank import"});
        break;
      }
    }
    if (const std::string markup = MarkupProblem(topic.Title.Text); !markup.empty()) {
      problems_.push_back({line, markup});
    }
    course_.Topics.push_back(std::move(topic));
  }

  void FinishBlock() {
    const std::size_t problemsBefore = problems_.size();
    if (!block_.Empty()) ParseQuestion();
    if (problems_.size() != problemsBefore && !course_.Topics.empty()) {
      ++course_.Topics.back().RejectedQuestions;
    }
    block_.Clear();
  }

  void Problem(std::size_t pos, std::string what) {
    problems_.push_back({block_.LineAt(pos), std::move(what)});
  }

  // Unescapes and trims the raw field text[from, to) into `field`; false on a bad escape.
  bool Field(std::size_t from, std::size_t to, SourceText& field) {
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
    if (const std::string markup = MarkupProblem(field.Text); !markup.empty()) {
      problems_.push_back({field.Line, markup});
      return false;
    }
    return true;
  }

  void ParseQuestion() {
    const std::string_view text = block_.Text();
    CourseQuestion question;
    question.Line = block_.LineAt(0);
    std::size_t pos = 0;
    if (text.starts_with("::")) {
      const std::size_t close = text.find("::", 2);
      if (close == std::string_view::npos) return Problem(0, "у имени вопроса нет закрывающего ::");
      pos = close + 2;
    }
    const std::size_t open = FindUnescaped(text, '{', pos);
    if (open == std::string_view::npos) {
      return Problem(pos, "у вопроса нет ответов в фигурных скобках { }");
    }
    const std::size_t stray = FindUnescaped(text.substr(0, open), '}', pos);
    if (stray != std::string_view::npos) return Problem(stray, "} перед ответами; пишите \\}");
    if (!Field(pos, open, question.Text)) return;
    if (question.Text.Text.empty()) return Problem(pos, "у вопроса нет текста");
    const std::size_t close = ParseAnswers(open + 1, question);
    if (close == std::string_view::npos || !NothingAfterAnswers(close)) return;
    AddToTopic(std::move(question));
  }

  // The subset has no text after the closing brace. False after a problem.
  bool NothingAfterAnswers(std::size_t close) {
    const std::string_view tail = Trim(block_.Text().substr(close + 1));
    if (tail.empty()) return true;
    if (FindUnescaped(tail, '{', 0) == std::string_view::npos) {
      Problem(close + 1,
              "текст после закрывающей скобки: вопроса с пропущенным словом (текст {ответы} "
              "текст) база не хранит; напишите пропуск в вопросе как _____");
    } else {
      Problem(close + 1, "текст после закрывающей скобки (вопросы разделяет пустая строка)");
    }
    return false;
  }

  // A question goes into the topic last started; one before any topic is reported once.
  void AddToTopic(CourseQuestion question) {
    if (course_.Topics.empty()) {
      if (!reportedMissingTopic_) {
        Problem(0,
                "вопрос до первой строки $CATEGORY: начните файл строкой "
                "\"$CATEGORY: название\" (все вопросы до нее пропущены)");
      }
      reportedMissingTopic_ = true;
      return;
    }
    course_.Topics.back().Questions.push_back(std::move(question));
  }

  // Names the question types the subset has not, by how their answers begin; true for the
  // answers of a multiple-choice question.
  bool RecognisedAsMultipleChoice(std::size_t pos) {
    const std::string_view text = block_.Text();
    const std::size_t close = FindUnescaped(text, '}', pos);
    if (close == std::string_view::npos) return true;  // reported by the answers' reader
    const std::string_view answers = Trim(text.substr(pos, close - pos));
    const char* type = nullptr;
    if (answers.empty()) {
      type = "вопрос-эссе ({})";
    } else if (answers.starts_with('#') && !answers.starts_with("####")) {
      type = "числовой вопрос ({#...})";
    } else if (IsTrueFalseAnswer(Trim(answers.substr(0, FindUnescaped(answers, '#', 0))))) {
      type = "вопрос «верно/неверно»";
    }
    if (type == nullptr) return true;
    Problem(pos, std::string(type) + ": база хранит только вопросы с выбором ответа");
    return false;
  }

  enum class AnswerPart { None, Right, Wrong, Explanation };

  // Parses the alternatives and the explanation from `pos`; returns the position of the
  // closing brace, or npos after a problem.
  std::size_t ParseAnswers(std::size_t pos, CourseQuestion& question) {
    const std::string_view text = block_.Text();
    if (!RecognisedAsMultipleChoice(pos)) return std::string_view::npos;
    AnswerPart part = AnswerPart::None;
    std::size_t partStart = pos;
    for (std::size_t k = pos; k < text.size(); ++k) {
      const char c = text[k];
      if (c == '\\') {
        ++k;
        continue;
      }
      if (c == '}') return FinishPart(part, partStart, k, question) ? k : std::string_view::npos;
      if (c == '{') {
        Problem(k, "{ внутри ответов; пишите \\{");
        return std::string_view::npos;
      }
      // The explanation runs to the closing brace: = ~ # are plain text there.
      if ((c != '=' && c != '~' && c != '#') || part == AnswerPart::Explanation) continue;
      if (!MarkInSubset(k, part, partStart) || !FinishPart(part, partStart, k, question)) {
        return std::string_view::npos;
      }
      const bool explanation = c == '#';  // "####": MarkInSubset refuses a lone #
      part = explanation ? AnswerPart::Explanation
             : c == '='  ? AnswerPart::Right
                         : AnswerPart::Wrong;
      if (explanation) k += 3;
      partStart = k + 1;
    }
    Problem(pos - 1,
            "у ответов нет закрывающей скобки } до пустой строки, которая кончает вопрос");
    return std::string_view::npos;
  }

  // The mark at `k` (= ~ #) in a part of the answers that began at `partStart`: the subset
  // has no per-answer feedback and no "~=". False after a problem.
  bool MarkInSubset(std::size_t k, AnswerPart part, std::size_t partStart) {
    const std::string_view text = block_.Text();
    if (text[k] == '#' && text.substr(k, 4) != "####") {
      Problem(k,
              "отзыва к ответу (#...) база не хранит: уберите его или перенесите то, что должны "
              "прочесть ученики, в ####пояснение вопроса");
      return false;
    }
    if (text[k] == '=' && part == AnswerPart::Wrong &&
        Trim(text.substr(partStart, k - partStart)).empty()) {
      Problem(k - 1, "~= отмечает верный ответ в выгрузках платформ: пишите просто =верный");
      return false;
    }
    return true;
  }

  // Ends the part [start, end) of the answers: the text before the first mark (which must be
  // blank), an alternative or the explanation. False after a problem.
  bool FinishPart(AnswerPart part, std::size_t start, std::size_t end, CourseQuestion& question) {
    const std::string_view text = block_.Text();
    if (part == AnswerPart::None) {
      if (!Trim(text.substr(start, end - start)).empty()) {
        Problem(start, "текст перед первым = или ~ ответов");
        return false;
      }
      return true;
    }
    const std::string_view raw = Trim(text.substr(start, end - start));
    if (part != AnswerPart::Explanation && StartsWithWeight(raw)) {
      Problem(start, "вес ответа (" + std::string(raw.substr(0, raw.find('%', 1) + 1)) +
                         ") база не хранит: пишите =верный и ~неверный без весов");
      return false;
    }
    SourceText field;
    if (!Field(start, end, field)) return false;
    if (part == AnswerPart::Explanation) {
      question.Explanation = std::move(field);
      return true;
    }
    if (field.Text.empty()) {
      Problem(start, "пустая альтернатива");
      return false;
    }
    (part == AnswerPart::Right ? question.Right : question.Wrong).push_back(std::move(field));
    return true;
  }

  std::vector<SourceProblem>& problems_;
  GiftCourse course_;
  GiftBlock block_;
  bool reportedMissingTopic_ = false;
};

}  // namespace

GiftCourse ParseGift(std::string_view utf8, std::vector<SourceProblem>& problems) {
  return GiftParser(problems).Parse(utf8);
}

GiftCourse ParseWrittenGift(std::string_view utf8, std::vector<SourceProblem>& problems) {
  // What WriteGift writes is UTF-8 whatever its texts: only a zero byte would be named.
  const bool checked = utf8.find('\0') == std::string_view::npos;
  return GiftParser(problems).Parse(utf8, checked);
}

namespace {

std::string GiftUtf8(std::string_view text) {
  return Cp1251ToUtf8(EscapeGiftText(text));
}

void AppendGiftUtf8(std::string& out, std::string_view text) {
  AppendEscapedGiftUtf8(out, text);
}

}  // namespace

std::string WriteGiftCategory(const SourceText& title) {
  return "$CATEGORY: " + GiftUtf8(title.Text) + "\n";
}

namespace {

// Each part appended where it goes, without a string of its own for every line.
void AppendGiftQuestion(std::string& out, const CourseQuestion& question) {
  AppendGiftUtf8(out, question.Text.Text);
  out += " {\n";
  for (const SourceText& right : question.Right) {
    out += '=';
    AppendGiftUtf8(out, right.Text);
    out += '\n';
  }
  for (const SourceText& wrong : question.Wrong) {
    out += '~';
    AppendGiftUtf8(out, wrong.Text);
    out += '\n';
  }
  if (!question.Explanation.Text.empty()) {
    out += "####";
    AppendGiftUtf8(out, question.Explanation.Text);
    out += '\n';
  }
  out += "}\n";
}

}  // namespace

std::string WriteGiftQuestion(const CourseQuestion& question) {
  std::string out;
  AppendGiftQuestion(out, question);
  return out;
}

std::string WriteGift(const GiftCourse& course) {
  std::string out;
  for (const CourseTopic& topic : course.Topics) {
    out += WriteGiftCategory(topic.Title);
    for (const CourseQuestion& question : topic.Questions) {
      out += '\n';
      AppendGiftQuestion(out, question);
    }
    out += '\n';
  }
  return out;
}

}  // namespace trivek
