// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/2_bank/exchange/import_policy.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "core/1_base/cp1251.h"
#include "core/1_base/plural.h"
#include "core/1_base/utf8.h"
#include "core/2_bank/bank_reader.h"
#include "core/2_bank/bank_writer.h"
#include "core/2_bank/exchange/import_markup.h"
#include "install_settings.h"

namespace trivek {

namespace {

// The longest "N. " the bank puts before a question text.
constexpr std::size_t OrdinalPrefixLimit = 4;
constexpr std::size_t QuestionTextLimit = BankTextLimit - 1 - OrdinalPrefixLimit;
constexpr std::size_t ExplanationLimit = BankTextLimit - 1;
constexpr std::size_t ExcerptCharacters = 60;

namespace reason {
constexpr const char* TrueFalse = "верно/неверно";
constexpr const char* ShortAnswer = "короткий ответ";
constexpr const char* Numeric = "числовой ответ";
constexpr const char* Matching = "на соответствие";
constexpr const char* Essay = "эссе";
constexpr const char* Description = "описание без ответов";
constexpr const char* Unreadable = "не прочитан";
constexpr const char* SeveralRight = "несколько верных ответов";
constexpr const char* NoRight = "нет верного ответа";
constexpr const char* NotFour = "не 4 альтернативы";
constexpr const char* Partial = "частичные баллы";
constexpr const char* Files = "картинки, звуки, файлы";
constexpr const char* TablesAndFormulas = "таблицы и формулы";
constexpr const char* SaysNothing = "альтернативы из одних знаков";
constexpr const char* Repeated = "повторяющиеся альтернативы";
constexpr const char* NotCp1251 = "символы вне Windows-1251";
constexpr const char* Empty = "пустой текст";
constexpr const char* TooLong = "длиннее пределов банка";
constexpr const char* Unbuildable = "не проходит проверку build";
const std::string TopicFull = "сверх " + std::to_string(MaxQuestionsPerTopic) + " вопросов в теме";
const std::string TooManyTopics = "сверх " + std::to_string(MaxTopics) + " тем";
}  // namespace reason

std::string Percent(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return std::string("%") + text + "%";
}

// A text as it may stand in a comment of the output: one line of valid UTF-8 without control
// characters (build reads comments in any script, so a character is shown as itself).
std::string CommentSafe(std::string_view utf8) {
  std::string line;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const Utf8Char next = DecodeUtf8At(utf8, pos);
    if (next.Fault != Utf8Fault::None || next.Code < 0x20 || next.Code == 0x7F ||
        (next.Code >= 0x80 && next.Code < 0xA0)) {
      line += next.Fault != Utf8Fault::None ? "?" : " ";
    } else {
      line += utf8.substr(pos, next.Size);
    }
    pos += next.Size;
  }
  return line;
}

// The first characters of a text, for naming a question in a message.
std::string Excerpt(std::string_view utf8) {
  std::string out;
  std::size_t characters = 0;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const Utf8Char next = DecodeUtf8At(utf8, pos);
    if (characters == ExcerptCharacters) return out + "…";
    out += next.Fault == Utf8Fault::None ? std::string(utf8.substr(pos, next.Size)) : "?";
    pos += next.Size;
    ++characters;
  }
  return out;
}

struct Verdict {
  std::optional<CourseQuestion> Question;  // Windows-1251; empty when left out
  std::string Reason;                      // why it was left out
  std::string What;                        // the message
  std::vector<std::string> Changes;        // what was changed on the way
};

Verdict Skip(const char* why, std::string what) {
  Verdict verdict;
  verdict.Reason = why;
  verdict.What = std::move(what);
  return verdict;
}

// The Russian names platforms give their other question types.
struct TypeName {
  std::string_view File;
  const char* Russian;
};
constexpr TypeName OtherTypeNames[] = {
    {"calculated", "вычисляемый"},
    {"calculatedsimple", "простой вычисляемый"},
    {"calculatedmulti", "множественный вычисляемый"},
    {"multianswer", "вложенные ответы (Cloze)"},
    {"randomsamatch", "случайный на соответствие"},
    {"random", "случайный"},
    {"gapselect", "выбор пропущенных слов"},
    {"ddwtos", "перетаскивание в текст"},
    {"ddimageortext", "перетаскивание на изображение"},
    {"ddmarker", "перетаскивание маркеров"},
    {"ordering", "упорядочивание"},
    {"cloze", "вложенные ответы (Cloze)"},
};

Verdict SkipOtherType(const std::string& name) {
  for (const TypeName& type : OtherTypeNames) {
    if (type.File == name) {
      Verdict verdict = Skip("", "вопрос типа «" + std::string(type.Russian) + "» (" + name + ")");
      verdict.Reason = type.Russian;
      return verdict;
    }
  }
  if (name.empty()) {
    Verdict verdict = Skip("", "вопрос без типа (нет атрибута type)");
    verdict.Reason = "без типа";
    return verdict;
  }
  Verdict verdict = Skip("", "вопрос неизвестного типа «" + name + "»");
  verdict.Reason = "тип «" + name + "»";
  return verdict;
}

std::optional<Verdict> SkipByKind(const ImportedQuestion& question) {
  switch (question.Kind) {
    case QuestionKind::MultipleChoice:
    case QuestionKind::MissingWord:
      return std::nullopt;
    case QuestionKind::TrueFalse:
      return Skip(reason::TrueFalse, "вопрос «верно/неверно»");
    case QuestionKind::ShortAnswer:
      return Skip(reason::ShortAnswer, "вопрос с коротким ответом");
    case QuestionKind::Numeric:
      return Skip(reason::Numeric, "вопрос с числовым ответом");
    case QuestionKind::Matching:
      return Skip(reason::Matching, "вопрос на соответствие");
    case QuestionKind::Essay:
      return Skip(reason::Essay, "вопрос-эссе");
    case QuestionKind::Description:
      return Skip(reason::Description, "описание без ответов");
    case QuestionKind::Other:
      return SkipOtherType(question.KindName);
  }
  return std::nullopt;
}

// Why a Windows-1251 text cannot be in the bank as it is, or "".
std::string UnstorableCharacter(std::string_view utf8) {
  for (std::size_t pos = 0; pos < utf8.size();) {
    // А..я and the printable ASCII, most of a text, are stored as they are.
    const auto lead = static_cast<unsigned char>(utf8[pos]);
    if (lead >= 0x20 && lead < 0x7F) {
      ++pos;
      continue;
    }
    if (pos + 1 < utf8.size()) {
      const auto second = static_cast<unsigned char>(utf8[pos + 1]);
      if ((lead == 0xD0 && second >= 0x90 && second <= 0xBF) ||
          (lead == 0xD1 && second >= 0x80 && second <= 0x8F)) {
        pos += 2;
        continue;
      }
    }
    const Utf8Char next = DecodeUtf8At(utf8, pos);
    unsigned char byte = 0;
    if (next.Fault != Utf8Fault::None) return "испорченный символ UTF-8";
    if (!UnicodeToCp1251(next.Code, byte)) {
      return "символ «" + std::string(utf8.substr(pos, next.Size)) + "» (" +
             CodePointName(next.Code) + ") не помещается в Windows-1251";
    }
    if ((next.Code < 0x20 && next.Code != '\n') || byte == install::ScrambleMask) {
      return "управляющий символ " + CodePointName(next.Code);
    }
    pos += next.Size;
  }
  return "";
}

// Whether two lists of fields hold the same texts, in order.
bool SameTexts(const std::vector<SourceText>& a, const std::vector<SourceText>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const SourceText& x, const SourceText& y) { return x.Text == y.Text; });
}

// Whether build reads the question, written as GIFT, back to the same texts; `why` is what it
// says when it does not.
bool ReadsBackAsWritten(const CourseQuestion& question, std::string& why) {
  CourseTopic topic;
  topic.Title = {"T", 1};
  topic.Questions.push_back(question);
  GiftCourse alone;
  alone.Topics.push_back(std::move(topic));
  std::vector<SourceProblem> problems;
  const GiftCourse back = ParseWrittenGift(WriteGift(alone), problems);
  if (!problems.empty()) {
    why = problems[0].What;
    return false;
  }
  const bool same = back.Topics.size() == 1 && back.Topics[0].Questions.size() == 1 &&
                    back.Topics[0].Questions[0].Text.Text == question.Text.Text &&
                    SameTexts(back.Topics[0].Questions[0].Right, question.Right) &&
                    SameTexts(back.Topics[0].Questions[0].Wrong, question.Wrong) &&
                    back.Topics[0].Questions[0].Explanation.Text == question.Explanation.Text;
  if (!same) why = "GIFT читается иначе";
  return same;
}

// What the bank cannot take whatever its texts say: the question's type, a question that could
// not be read, several answers to choose, files.
std::optional<Verdict> SkipByForm(const ImportedQuestion& question) {
  if (auto skipped = SkipByKind(question)) return skipped;
  if (!question.Unreadable.empty()) return Skip(reason::Unreadable, question.Unreadable);
  if (!question.SingleAnswer) {
    return Skip(reason::SeveralRight, "можно выбрать несколько ответов (single=false)");
  }
  bool files = question.HasFiles || RefersToFiles(question.Text.Utf8) ||
               RefersToFiles(question.Explanation.Utf8);
  for (const auto& answer : question.Answers) {
    files = files || RefersToFiles(answer.Text.Utf8) || RefersToFiles(answer.Feedback.Utf8);
  }
  if (files)
    return Skip(reason::Files, "картинка, звук или файл платформы: банк хранит только текст");
  if (question.HasTable) {
    return Skip(reason::TablesAndFormulas,
                "в вопросе таблица: банк показывает только строки текста");
  }
  // A table flattened into lines, or a formula left as TeX, would not read as it was written.
  std::vector<const ImportedText*> texts = {&question.Text, &question.Explanation};
  for (const auto& answer : question.Answers) texts.push_back(&answer.Text);
  for (const ImportedText* text : texts) {
    const std::string shown = TableOrFormula(text->Utf8);
    if (shown.empty()) continue;
    return Skip(reason::TablesAndFormulas,
                shown == "таблица"
                    ? "в вопросе таблица: банк показывает только строки текста"
                    : "в вопросе формула (TeX или MathML): банк показывает её только как текст "
                      "разметки; перепишите её словами или символами");
  }
  return std::nullopt;
}

// The bank's marks: one right answer of full mark and three wrong ones. `penalty` gets the
// first penalty of a wrong answer, which the bank does not keep.
std::optional<Verdict> SkipByMarks(const ImportedQuestion& question, std::string& penalty) {
  int right = 0, wrong = 0;
  for (const auto& answer : question.Answers) {
    if (answer.Percent > 0 && answer.Percent != 100) {
      return Skip(reason::Partial, "частичные баллы (" + Percent(answer.Percent) + ")");
    }
    if (answer.Percent == 100) ++right;
    if (answer.Percent <= 0) ++wrong;
    if (answer.Percent < 0 && penalty.empty()) penalty = Percent(answer.Percent);
  }
  const std::string counts = "альтернатив " + std::to_string(question.Answers.size()) +
                             ", из них верных " + std::to_string(right);
  if (right > 1) return Skip(reason::SeveralRight, "несколько верных ответов: " + counts);
  if (right == 0) return Skip(reason::NoRight, "нет верного ответа: " + counts);
  if (wrong != 3) {
    return Skip(reason::NotFour, "нужны ровно 4 альтернативы, одна верная: " + counts);
  }
  return std::nullopt;
}

struct PlainAlternative {
  std::string Utf8;
  int Line = 0;
};

// A question's texts as a learner reads them (UTF-8), the alternatives right and wrong apart.
struct PlainQuestionTexts {
  std::string Question;
  std::vector<PlainAlternative> Right, Wrong;
  std::string RightFeedback;
  std::string Explanation;
  bool MarkupRemoved = false;
  bool HasFeedback = false;  // some answer has feedback of its own
};

std::string Plain(const ImportedText& text, bool& markupRemoved) {
  StrippedText plain = ToPlainText(text);
  markupRemoved = markupRemoved || plain.MarkupRemoved;
  return std::move(plain.Utf8);
}

PlainQuestionTexts PlainQuestion(const ImportedQuestion& question) {
  PlainQuestionTexts texts;
  texts.Question = Plain(question.Text, texts.MarkupRemoved);
  for (const auto& answer : question.Answers) {
    PlainAlternative alternative{Plain(answer.Text, texts.MarkupRemoved),
                                 answer.Text.Line ? answer.Text.Line : question.Line};
    const std::string said = Plain(answer.Feedback, texts.MarkupRemoved);
    texts.HasFeedback = texts.HasFeedback || !said.empty();
    if (answer.Percent == 100) {
      texts.Right.push_back(std::move(alternative));
      texts.RightFeedback = said;
    } else {
      texts.Wrong.push_back(std::move(alternative));
    }
  }
  texts.Explanation = Plain(question.Explanation, texts.MarkupRemoved);
  return texts;
}

// What the bank's form changes in a question it takes. The feedback on the right answer stands
// in for a missing explanation.
std::vector<std::string> ChangesOnTheWay(const ImportedQuestion& question,
                                         const std::string& penalty, PlainQuestionTexts& texts) {
  std::vector<std::string> changes;
  if (texts.MarkupRemoved) changes.push_back("разметка снята");
  if (question.Kind == QuestionKind::MissingWord) {
    changes.push_back("вопрос с пропуском: пропуск записан как _____");
  }
  if (!penalty.empty()) changes.push_back("штраф за неверный ответ (" + penalty + ") снят");
  if (texts.HasFeedback) {
    if (texts.Explanation.empty() && !texts.RightFeedback.empty()) {
      texts.Explanation = texts.RightFeedback;
      changes.push_back("отзывы к ответам сняты; отзыв на верный ответ стал пояснением");
    } else {
      changes.push_back("отзывы к ответам сняты");
    }
  }
  return changes;
}

// Texts the bank cannot hold or GIFT cannot carry: none, characters outside Windows-1251,
// markup left over.
std::optional<Verdict> SkipByTexts(const PlainQuestionTexts& texts) {
  if (texts.Question.empty()) return Skip(reason::Empty, "у вопроса нет текста");
  std::vector<const std::string*> all = {&texts.Question, &texts.Explanation};
  for (const auto* group : {&texts.Right, &texts.Wrong}) {
    for (const auto& alternative : *group) all.push_back(&alternative.Utf8);
  }
  for (const std::string* text : all) {
    const std::string bad = UnstorableCharacter(*text);
    if (!bad.empty()) return Skip(reason::NotCp1251, bad);
    // Written into GIFT, the text must read back as itself, not as markup once more.
    if (ToPlainText({*text, TextFormat::Auto, 0}).Utf8 != *text) {
      return Skip(
          reason::Unbuildable,
          "после снятия разметки текст снова читается как разметка: «" + Excerpt(*text) + "»");
    }
  }
  for (const auto* group : {&texts.Right, &texts.Wrong}) {
    for (const auto& alternative : *group) {
      if (alternative.Utf8.empty()) return Skip(reason::Empty, "пустая альтернатива");
    }
  }
  return std::nullopt;
}

// The question as the bank will hold it (Windows-1251).
CourseQuestion BankQuestion(const ImportedQuestion& question, const PlainQuestionTexts& texts) {
  CourseQuestion out;
  out.Line = question.Line;
  out.Text = {Utf8ToCp1251(texts.Question), question.Line};
  for (const auto& alternative : texts.Right) {
    out.Right.push_back({Utf8ToCp1251(alternative.Utf8), alternative.Line});
  }
  for (const auto& alternative : texts.Wrong) {
    out.Wrong.push_back({Utf8ToCp1251(alternative.Utf8), alternative.Line});
  }
  out.Explanation = {Utf8ToCp1251(texts.Explanation), question.Line};
  return out;
}

// The bank's limits of its texts, and what build makes of the question.
std::optional<Verdict> SkipByLimits(const CourseQuestion& out) {
  for (const auto* group : {&out.Right, &out.Wrong}) {
    for (const auto& alternative : *group) {
      if (SaysNothing(alternative.Text)) {
        return Skip(reason::SaysNothing, "альтернатива «" + Cp1251ToUtf8(alternative.Text) +
                                             "» — одни знаки препинания, выбирать не из чего");
      }
    }
  }
  if (const SourceText* repeated = RepeatedAlternative(out)) {
    return Skip(reason::Repeated, "альтернатива «" + Cp1251ToUtf8(repeated->Text) +
                                      "» повторяется: четыре альтернативы должны различаться");
  }
  for (const auto* group : {&out.Right, &out.Wrong}) {
    for (const auto& alternative : *group) {
      if (alternative.Text.size() > AlternativeLimit) {
        return Skip(reason::TooLong, "альтернатива длиннее " + std::to_string(AlternativeLimit) +
                                         " байт (" + std::to_string(alternative.Text.size()) + ")");
      }
    }
  }
  if (out.Text.Text.size() > QuestionTextLimit) {
    return Skip(reason::TooLong, "текст вопроса длиннее " + std::to_string(QuestionTextLimit) +
                                     " байт (" + std::to_string(out.Text.Text.size()) + ")");
  }
  if (out.Explanation.Text.size() > ExplanationLimit) {
    return Skip(reason::TooLong, "пояснение длиннее " + std::to_string(ExplanationLimit) +
                                     " байт (" + std::to_string(out.Explanation.Text.size()) + ")");
  }
  return std::nullopt;
}

// Whether build reads back every question of questions[from, to) as written: the run written as
// GIFT and parsed once. A run that does not come back whole and unchanged is halved, and a short
// one is read back question by question, so that a file where every question fails costs a few
// read-backs of each, not one for every halving. `fine` gets true for each question that reads
// back, `why` what build says of each one that does not.
void ReadBackTogether(const std::vector<const CourseQuestion*>& questions, std::size_t from,
                      std::size_t to, std::vector<bool>& fine, std::vector<std::string>& why) {
  constexpr std::size_t OneByOne = 8;
  if (to - from <= OneByOne) {
    for (std::size_t k = from; k < to; ++k) fine[k] = ReadsBackAsWritten(*questions[k], why[k]);
    return;
  }
  // As WriteGift lays out one topic "T" of these questions.
  std::string gift = WriteGiftCategory({"T", 1});
  for (std::size_t k = from; k < to; ++k) gift += "\n" + WriteGiftQuestion(*questions[k]);
  gift += "\n";
  std::vector<SourceProblem> problems;
  const GiftCourse back = ParseWrittenGift(gift, problems);
  bool same = problems.empty() && back.Topics.size() == 1 &&
              back.Topics[0].Questions.size() == to - from;
  for (std::size_t k = from; same && k < to; ++k) {
    const CourseQuestion& read = back.Topics[0].Questions[k - from];
    const CourseQuestion& written = *questions[k];
    same = read.Text.Text == written.Text.Text && SameTexts(read.Right, written.Right) &&
           SameTexts(read.Wrong, written.Wrong) &&
           read.Explanation.Text == written.Explanation.Text;
  }
  if (same) {
    std::fill(fine.begin() + static_cast<std::ptrdiff_t>(from),
              fine.begin() + static_cast<std::ptrdiff_t>(to), true);
    return;
  }
  const std::size_t middle = from + (to - from) / 2;
  ReadBackTogether(questions, from, middle, fine, why);
  ReadBackTogether(questions, middle, to, fine, why);
}

// The questions the verdicts take that build would not read back as written, left out with
// what build says of each. Runs of a bounded size keep the GIFT written at once small.
void LeaveOutUnbuildable(std::vector<Verdict>& verdicts) {
  constexpr std::size_t Run = 32;
  std::vector<std::size_t> taken;
  std::vector<const CourseQuestion*> questions;
  for (std::size_t k = 0; k < verdicts.size(); ++k) {
    if (!verdicts[k].Question) continue;
    taken.push_back(k);
    questions.push_back(&*verdicts[k].Question);
  }
  std::vector<bool> fine(questions.size(), false);
  std::vector<std::string> why(questions.size());
  for (std::size_t from = 0; from < questions.size(); from += Run) {
    ReadBackTogether(questions, from, std::min(questions.size(), from + Run), fine, why);
  }
  for (std::size_t k = 0; k < taken.size(); ++k) {
    if (fine[k]) continue;
    verdicts[taken[k]] =
        Skip(reason::Unbuildable, "вопрос не проходит проверку build: " + why[k]);
  }
}

// Whether the bank takes a question, and as what; LeaveOutUnbuildable has the last word.
Verdict Judge(const ImportedQuestion& question) {
  if (auto skipped = SkipByForm(question)) return *skipped;
  std::string penalty;
  if (auto skipped = SkipByMarks(question, penalty)) return *skipped;
  PlainQuestionTexts texts = PlainQuestion(question);
  Verdict verdict;
  verdict.Changes = ChangesOnTheWay(question, penalty, texts);
  if (auto skipped = SkipByTexts(texts)) return *skipped;
  CourseQuestion out = BankQuestion(question, texts);
  if (auto skipped = SkipByLimits(out)) return *skipped;
  verdict.Question = std::move(out);
  return verdict;
}

// The parts of a category path ("$course$/top/A/B" gives A, B); "//" stands for "/" in a part.
// A path without a platform's context is one title.
std::vector<std::string> PathParts(std::string_view path) {
  std::vector<std::string> parts;
  const bool platform = path.starts_with('$') && path.find('$', 1) != std::string_view::npos;
  if (!platform) {
    parts.emplace_back(path);
    return parts;
  }
  // In a run of an odd number of slashes the first one parts: "top///x" is "top", then "/x",
  // as a title that begins with a slash is exported.
  std::string part;
  for (std::size_t k = 0; k < path.size();) {
    if (path[k] != '/') {
      part += path[k++];
      continue;
    }
    std::size_t run = 0;
    while (k < path.size() && path[k] == '/') ++run, ++k;
    if (run % 2 == 1) {
      parts.push_back(part);
      part.clear();
    }
    part.append(run / 2, '/');
  }
  parts.push_back(part);
  parts.erase(parts.begin());  // the context: $course$, $system$, $module$, $cat1$
  if (!parts.empty() && parts.front() == "top") parts.erase(parts.begin());
  for (auto& p : parts) {
    const std::size_t first = p.find_first_not_of(" \t");
    p = first == std::string::npos ? "" : p.substr(first, p.find_last_not_of(" \t") - first + 1);
  }
  std::erase_if(parts, [](const std::string& p) { return p.empty(); });
  return parts;
}

// A topic title in Windows-1251 within the bank's limit, with what was changed.
SourceText TitleText(const std::string& utf8, int line, std::size_t limit,
                     std::vector<std::string>& changes) {
  std::string spaced = utf8;
  for (char& c : spaced) c = static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
  // A title is one line: the line breaks of its markup become blanks.
  std::string plain;
  for (char c : ToPlainText({spaced, TextFormat::Auto, line}).Utf8) {
    if (c == '\n') c = ' ';
    if (c != ' ' || plain.empty() || plain.back() != ' ') plain += c;
  }
  std::size_t bad = std::string::npos;
  std::string title = Utf8ToCp1251(plain, &bad);
  if (bad != std::string::npos)
    changes.push_back("символы вне Windows-1251 в названии заменены на ?");
  for (char& c : title) c = static_cast<unsigned char>(c) == install::ScrambleMask ? '?' : c;
  if (title.size() > limit) {
    title = CutBytes(title, limit);
    changes.push_back("название темы сокращено до " + std::to_string(limit) + " байт");
  }
  while (!title.empty() && title.back() == ' ') title.pop_back();
  return {title, line};
}

// Whether build takes the title as it is written.
bool BuildableTitle(const std::string& cp1251) {
  GiftCourse course;
  course.Topics.push_back({{cp1251, 1}, {}, 0});
  std::vector<SourceProblem> problems;
  ParseGift(WriteGiftCategory(course.Topics[0].Title), problems);
  // "$...$/" would read back as a platform's category path.
  return problems.empty() && !cp1251.empty() && !cp1251.starts_with('$');
}

constexpr const char* UntitledTopic = "Без названия";

struct CategoryGroup {
  std::string Path;
  std::string TitleUtf8;
  int Line = 0;
  std::vector<ImportItem> Items;
  std::vector<int> ItemLines;  // the source line of each item
};

// The question text without a leading "N. " that the bank would put there anyway.
void DropOwnOrdinal(CourseQuestion& question, int ordinal) {
  const std::string prefix = std::to_string(ordinal) + ". ";
  if (!question.Text.Text.starts_with(prefix) || question.Text.Text.size() == prefix.size()) return;
  CourseQuestion without = question;
  without.Text.Text.erase(0, prefix.size());
  std::string ignored;
  if (ReadsBackAsWritten(without, ignored)) question = std::move(without);
}

class ImportPlanner {
 public:
  ImportPlanner(const ImportedFile& file, const ImportOptions& options)
      : file_(file), options_(options) {}

  ImportResult Plan() {
    result_.Unreadable = file_.Unreadable;
    result_.UnreadableLine = file_.UnreadableLine;
    NameCategories();
    Group();
    LayOut();
    FinishNotes();
    return std::move(result_);
  }

 private:
  void NameCategories() {
    std::vector<std::string> paths;
    std::set<std::string> seen;
    for (const auto& entry : file_.Entries) {
      if (entry.IsCategory && seen.insert(entry.CategoryPath).second) {
        paths.push_back(entry.CategoryPath);
      }
    }
    std::map<std::string, int> lastParts;
    for (const auto& path : paths) {
      const auto parts = PathParts(path);
      if (!parts.empty()) ++lastParts[parts.back()];
    }
    for (const auto& path : paths) {
      const auto parts = PathParts(path);
      std::string title = parts.empty() ? "" : parts.back();
      if (parts.size() >= 2 && lastParts[parts.back()] > 1) {
        title = parts[parts.size() - 2] + " / " + parts.back();
      }
      titles_[path] = title;
    }
  }

  CategoryGroup& GroupFor(const std::string& path, int line) {
    if (const auto known = groupOfPath_.find(path); known != groupOfPath_.end()) {
      return groups_[known->second];
    }
    groupOfPath_.emplace(path, groups_.size());
    CategoryGroup group;
    group.Path = path;
    group.TitleUtf8 = path.empty() ? "" : titles_[path];
    if (group.TitleUtf8.empty()) group.TitleUtf8 = options_.DefaultTopic;
    group.Line = line;
    groups_.push_back(std::move(group));
    return groups_.back();
  }

  void Note(int line, std::string what, std::string why = "") {
    result_.Notes.push_back({line, std::move(what), std::move(why)});
  }

  // Reads the entries in order: a category switches the group, a question is judged into it.
  void Group() {
    // Every question judged first, so that what build reads back is settled in one pass.
    std::vector<Verdict> verdicts;
    for (const auto& entry : file_.Entries) {
      if (!entry.IsCategory) verdicts.push_back(Judge(entry.Question));
    }
    LeaveOutUnbuildable(verdicts);
    std::size_t next = 0;
    std::string path;
    int pathLine = 0;
    int descriptionLine = 0;
    for (const auto& entry : file_.Entries) {
      if (entry.IsCategory) {
        path = entry.CategoryPath;
        pathLine = entry.Line;
        descriptionLine = 0;
        continue;
      }
      ++result_.Read;
      CategoryGroup& group = GroupFor(path, pathLine ? pathLine : entry.Line);
      group.Items.push_back(JudgedItem(entry, std::move(verdicts[next++]), descriptionLine));
      group.ItemLines.push_back(entry.Line);
    }
  }

  // A question's item: the question as the bank will hold it with a comment for every change,
  // or a comment on why it was left out. `descriptionLine` keeps the line of a description left
  // out, which the next question taken may refer to.
  ImportItem JudgedItem(const ImportedEntry& entry, Verdict verdict, int& descriptionLine) {
    const ImportedQuestion& question = entry.Question;
    ImportItem item;
    const std::string line = "строка " + std::to_string(entry.Line);
    if (!verdict.Question) {
      const std::string excerpt = Excerpt(ToPlainText(question.Text).Utf8);
      item.Comments.push_back("пропущено (" + line + "): " + CommentSafe(verdict.What) +
                              (excerpt.empty() ? "" : " — «" + CommentSafe(excerpt) + "»"));
      Note(entry.Line, "пропущено: " + verdict.What, verdict.Reason);
      if (question.Kind == QuestionKind::Description) descriptionLine = entry.Line;
      return item;
    }
    if (descriptionLine != 0) {
      verdict.Changes.push_back("вопрос может ссылаться на пропущенное описание (строка " +
                                std::to_string(descriptionLine) + ")");
      descriptionLine = 0;
    }
    for (const auto& change : verdict.Changes) {
      item.Comments.push_back(line + ": " + CommentSafe(change));
      Note(entry.Line, change);
    }
    item.HasQuestion = true;
    item.Question = std::move(*verdict.Question);
    return item;
  }

  void Count(const std::string& why) {
    for (auto& [name, count] : result_.Skipped) {
      if (name == why) {
        ++count;
        return;
      }
    }
    result_.Skipped.emplace_back(why, 1);
  }

  void LayOut() {
    for (auto& group : groups_) LayOutGroup(group, GroupTitle(group));
  }

  // The title of a group's topics as build takes it: the group's own, else the default topic,
  // else UntitledTopic; every change noted.
  SourceText GroupTitle(const CategoryGroup& group) {
    std::vector<std::string> changes;
    SourceText base = TitleText(group.TitleUtf8, group.Line, TitleLimit, changes);
    for (const std::string& fallback : {options_.DefaultTopic, std::string(UntitledTopic)}) {
      if (BuildableTitle(base.Text)) break;
      changes.push_back("название темы «" + Cp1251ToUtf8(base.Text) +
                        "» не годится для банка; тема названа «" + fallback + "»");
      base = TitleText(fallback, group.Line, TitleLimit, changes);
    }
    for (const auto& change : changes) Note(group.Line, change);
    return base;
  }

  // Puts a group's questions into topics of at most MaxQuestionsPerTopic questions and
  // MaxTopicDataSize bytes: with --split the rest go on in "Title (2)", "Title (3)", without it
  // they are left out.
  void LayOutGroup(CategoryGroup& group, const SourceText& base) {
    int part = 1;
    ImportTopic topic = NewTopic(base, group, part);
    int ordinal = 0;
    std::size_t size = 0;
    bool full = false;
    for (std::size_t k = 0; k < group.Items.size(); ++k) {
      ImportItem& item = group.Items[k];
      if (item.HasQuestion) {
        DropOwnOrdinal(item.Question, ordinal + 1);
        const std::size_t record = BankRecordSize(item.Question, ordinal + 1);
        if (ordinal == MaxQuestionsPerTopic || size + record > MaxTopicDataSize) {
          if (!options_.Split) {
            LeaveOutOfFullTopic(item, group.ItemLines[k], base, full);
            topic.Items.push_back(std::move(item));
            continue;
          }
          Close(std::move(topic));
          topic = NewTopic(base, group, ++part);
          ordinal = 0;
          size = 0;
          DropOwnOrdinal(item.Question, 1);
        }
        ++ordinal;
        size += BankRecordSize(item.Question, ordinal);
      }
      topic.Items.push_back(std::move(item));
    }
    Close(std::move(topic));
  }

  // A question that no longer fits its topic, without --split; the first one says why.
  void LeaveOutOfFullTopic(ImportItem& item, int line, const SourceText& base, bool& full) {
    if (!full) {
      const std::string what = "в теме «" + Cp1251ToUtf8(base.Text) + "» больше " +
                               std::to_string(MaxQuestionsPerTopic) + " вопросов (или " +
                               std::to_string(MaxTopicDataSize) +
                               " байт): этот и следующие не вошли; --split разложит "
                               "их по темам «" +
                               Cp1251ToUtf8(base.Text) + " (2)», …";
      item.Comments.push_back(CommentSafe(what));
      Note(line, what);
    }
    full = true;
    item.HasQuestion = false;
    Count(reason::TopicFull);
  }

  static std::string Numbered(const std::string& title, int number) {
    const std::string suffix = " (" + std::to_string(number) + ")";
    // A cut that ends in a blank would read back as another title: import trims it.
    std::string cut = CutBytes(title, TitleLimit - suffix.size());
    while (!cut.empty() && cut.back() == ' ') cut.pop_back();
    return cut + suffix;
  }

  // Every topic has a title of its own, so that import reads its own output back topic by topic.
  // Each title remembers the number it got to, so that thousands of topics of one title are
  // numbered in one pass rather than each trying every number before it again.
  std::string UniqueTitle(const std::string& title) {
    std::string unique = title;
    int& number = nextNumber_.try_emplace(title, 2).first->second;
    while (usedTitles_.contains(unique)) unique = Numbered(title, number++);
    usedTitles_.insert(unique);
    return unique;
  }

  ImportTopic NewTopic(const SourceText& base, const CategoryGroup& group, int part) {
    ImportTopic topic;
    topic.Title = base;
    topic.Title.Text = UniqueTitle(part > 1 ? Numbered(base.Text, part) : base.Text);
    topic.Title.Line = group.Line;
    return topic;
  }

  void Close(ImportTopic topic) {
    const bool any = std::any_of(topic.Items.begin(), topic.Items.end(),
                                 [](const ImportItem& item) { return item.HasQuestion; });
    if (!any) {
      for (auto& item : topic.Items) result_.LeftOverItems.push_back(std::move(item));
      return;
    }
    if (result_.Topics.size() == static_cast<std::size_t>(MaxTopics)) {
      bool first = !tooManyNoted_;
      for (auto& item : topic.Items) {
        if (!item.HasQuestion) continue;
        if (first) {
          const std::string what = "больше " + std::to_string(MaxTopics) + " тем: тема «" +
                                   Cp1251ToUtf8(topic.Title.Text) + "» и следующие не вошли";
          item.Comments.push_back(CommentSafe(what));
          Note(item.Question.Line, what);
          first = false;
          tooManyNoted_ = true;
        }
        item.HasQuestion = false;
        Count(reason::TooManyTopics);
      }
      for (auto& item : topic.Items) result_.LeftOverItems.push_back(std::move(item));
      return;
    }
    for (const auto& item : topic.Items) result_.Imported += item.HasQuestion ? 1 : 0;
    result_.Topics.push_back(std::move(topic));
  }

  void FinishNotes() {
    for (const auto& note : result_.Notes) {
      if (!note.Reason.empty()) Count(note.Reason);
    }
    // When most questions fail for their characters, the cause is the file's language.
    int foreign = 0;
    for (const auto& note : result_.Notes) foreign += note.Reason == reason::NotCp1251 ? 1 : 0;
    // Each question keeps its own line, so that the teacher finds it; one note says why.
    if (foreign * 2 > result_.Read && foreign > 1) {
      int first = 0;
      for (const auto& note : result_.Notes) {
        if (note.Reason == reason::NotCp1251 && first == 0) first = note.Line;
      }
      result_.Notes.push_back({first,
                               CountOf(foreign, "вопрос", "вопроса", "вопросов") + " из " +
                                   std::to_string(result_.Read) +
                                   " написаны символами, которых нет в Windows-1251: банк "
                                   "хранит только русский (Windows-1251) текст",
                               ""});
    }
    std::stable_sort(result_.Notes.begin(), result_.Notes.end(),
                     [](const auto& a, const auto& b) { return a.Line < b.Line; });
    std::stable_sort(result_.Skipped.begin(), result_.Skipped.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
  }

  const ImportedFile& file_;
  const ImportOptions& options_;
  std::map<std::string, std::string> titles_;
  std::vector<CategoryGroup> groups_;
  ImportResult result_;
  std::set<std::string> usedTitles_;
  std::map<std::string, int> nextNumber_;
  std::map<std::string, std::size_t> groupOfPath_;
  bool tooManyNoted_ = false;
};

}  // namespace

ImportResult ApplyImportPolicy(const ImportedFile& file, const ImportOptions& options) {
  return ImportPlanner(file, options).Plan();
}

std::string ImportSummary(const ImportResult& result) {
  std::string summary = "импортировано " +
                        CountOf(result.Imported, "вопрос", "вопроса", "вопросов") + " из " +
                        std::to_string(result.Read) + " в " +
                        CountOf(static_cast<int>(result.Topics.size()), "теме", "темах", "темах");
  const int skipped = result.Read - result.Imported;
  if (skipped == 0) return summary + "; ничего не пропущено";
  summary += "; пропущено " + std::to_string(skipped) + ":";
  bool first = true;
  for (const auto& [why, count] : result.Skipped) {
    summary += (first ? " " : ", ") + std::to_string(count) + " — " + why;
    first = false;
  }
  return summary;
}

}  // namespace trivek
