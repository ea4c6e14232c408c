// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/2_bank/bank_round_trip.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/1_base/cp1251.h"
#include "core/2_bank/bank_writer.h"
#include "core/2_bank/gift.h"
#include "install_settings.h"

namespace trivek {

namespace {

enum class StoredField { Title, Question, Right, Wrong, Explanation };

// A one-question course with `text` in the place of `field` and plain texts elsewhere.
GiftCourse CourseWith(StoredField field, const std::string& text) {
  CourseQuestion question;
  question.Text.Text = field == StoredField::Question ? text : "1. Q";
  question.Right.push_back({field == StoredField::Right ? text : "a"});
  for (const char* wrong : {"b", "c", "d"}) question.Wrong.push_back({wrong});
  if (field == StoredField::Wrong) question.Wrong[0].Text = text;
  if (field == StoredField::Explanation) question.Explanation.Text = text;
  CourseTopic topic;
  topic.Title.Text = field == StoredField::Title ? text : "T";
  topic.Questions.push_back(std::move(question));
  GiftCourse course;
  course.Topics.push_back(std::move(topic));
  return course;
}

const std::string& FieldOf(const GiftCourse& course, StoredField field) {
  const CourseTopic& topic = course.Topics.front();
  if (field == StoredField::Title) return topic.Title.Text;
  const CourseQuestion& question = topic.Questions.front();
  switch (field) {
    case StoredField::Question:
      return question.Text.Text;
    case StoredField::Right:
      return question.Right.front().Text;
    case StoredField::Wrong:
      return question.Wrong.front().Text;
    default:
      return question.Explanation.Text;
  }
}

bool IsGiftBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

// Why GIFT would not carry `text` in that place unchanged, or "" when it does. The text goes
// through the writer and the parser themselves, so that every rule of the parser counts. With
// `carried`, the whole bank has been seen to come back through GIFT unchanged, which this text
// alone would then show too: only the blanks are looked at.
std::string GiftProblem(StoredField field, const std::string& text, bool carried) {
  if (!text.empty() && (IsGiftBlank(text.front()) || IsGiftBlank(text.back()))) {
    return "пробелы в начале или в конце текста теряются в GIFT";
  }
  if (carried) return "";
  std::vector<SourceProblem> problems;
  const GiftCourse parsed = ParseGift(WriteGift(CourseWith(field, text)), problems);
  if (!problems.empty()) return "GIFT не принимает этот текст (" + problems.front().What + ")";
  const bool same = parsed.Topics.size() == 1 && parsed.Topics.front().Questions.size() == 1 &&
                    parsed.Topics.front().Questions.front().Right.size() == 1 &&
                    parsed.Topics.front().Questions.front().Wrong.size() == 3 &&
                    FieldOf(parsed, field) == text;
  return same ? "" : "GIFT возвращает этот текст измененным";
}

struct StoredText {
  std::int64_t Offset = 0;  // in the file
  std::span<const std::uint8_t> Scrambled;
};

// The stored texts of a sound topic's records, in order.
std::vector<StoredText> StoredTexts(std::span<const std::uint8_t> bank, int t) {
  const TopicRange range = TopicRangeOf(bank, t);
  std::vector<StoredText> texts;
  std::int64_t position = range.Start;
  const std::int64_t end = range.Start + range.Size;
  while (position < end) {
    const auto first = bank.begin() + position;
    const auto zero = std::find(first, bank.begin() + end, 0);
    texts.push_back({position, {&*first, static_cast<std::size_t>(zero - first)}});
    position += (zero - first) + 1;
  }
  return texts;
}

// The texts of a question record in their order, with the names the messages give them.
struct RecordField {
  const char* Name;
  StoredField Field;
};
constexpr std::array<RecordField, 6> RecordFields = {
    {{"текст вопроса", StoredField::Question},
     {"вариант ответа 1", StoredField::Right},
     {"вариант ответа 2", StoredField::Wrong},
     {"вариант ответа 3", StoredField::Wrong},
     {"вариант ответа 4", StoredField::Wrong},
     {"развернутый ответ", StoredField::Explanation}}};

bool HoldsMask(std::span<const std::uint8_t> scrambled) {
  return std::find(scrambled.begin(), scrambled.end(), install::ScrambleMask) != scrambled.end();
}

class RoundTripCheck {
 public:
  explicit RoundTripCheck(std::span<const std::uint8_t> bank) : bank_(bank) {}

  std::vector<BankProblem> Run() {
    const GiftCourse course = CourseFromBank(bank_);
    // The whole bank written as GIFT and read back once; each text goes through GIFT on its
    // own (to say which one and why) only when this does not bring every text back unchanged.
    std::vector<SourceProblem> sourceProblems;
    const GiftCourse parsed = ParseGift(WriteGift(course), sourceProblems);
    carried_ = sourceProblems.empty() && SameTexts(course, parsed);
    for (int t = 1; t <= static_cast<int>(course.Topics.size()); ++t) {
      CheckTitle(t, course.Topics[static_cast<std::size_t>(t - 1)].Title.Text);
      CheckRecords(t, StoredTexts(bank_, t));
    }
    if (problems_.empty()) CheckWholeBank(parsed, sourceProblems);
    return std::move(problems_);
  }

 private:
  static bool SameTexts(const GiftCourse& a, const GiftCourse& b) {
    const auto same = [](const std::vector<SourceText>& x, const std::vector<SourceText>& y) {
      return std::equal(x.begin(), x.end(), y.begin(), y.end(),
                        [](const SourceText& u, const SourceText& v) { return u.Text == v.Text; });
    };
    return std::equal(a.Topics.begin(), a.Topics.end(), b.Topics.begin(), b.Topics.end(),
                      [&](const CourseTopic& x, const CourseTopic& y) {
                        return x.Title.Text == y.Title.Text &&
                               std::equal(x.Questions.begin(), x.Questions.end(),
                                          y.Questions.begin(), y.Questions.end(),
                                          [&](const CourseQuestion& u, const CourseQuestion& v) {
                                            return u.Text.Text == v.Text.Text &&
                                                   same(u.Right, v.Right) &&
                                                   same(u.Wrong, v.Wrong) &&
                                                   u.Explanation.Text == v.Explanation.Text;
                                          });
                      });
  }

  void Report(int t, int q, std::int64_t offset, const std::string& whatUtf8) {
    problems_.push_back({t, q, offset, Utf8ToCp1251(whatUtf8)});
  }

  void CheckTitle(int t, const std::string& title) {
    const std::int64_t at = TopicHeadersEnd(t - 1);
    const auto field = bank_.subspan(static_cast<std::size_t>(at), TitleFieldSize);
    const auto zero = std::find(field.begin(), field.end(), 0);
    if (HoldsMask({field.begin(), zero})) {
      Report(t, 0, at, "в названии темы байт 0x98 (маска), который читается как конец текста");
    }
    if (std::any_of(zero, field.end(), [](std::uint8_t b) { return b != 0; })) {
      Report(t, 0, at, "в поле названия темы после нулевого байта есть другие байты");
    }
    if (title.empty()) {
      Report(t, 0, at, "название темы пусто");
    } else if (const std::string why = GiftProblem(StoredField::Title, title, carried_);
               !why.empty()) {
      Report(t, 0, at, "название темы: " + why);
    }
  }

  void CheckRecords(int t, const std::vector<StoredText>& texts) {
    for (std::size_t k = 0; k < texts.size(); ++k) {
      const int q = static_cast<int>(k / RecordFields.size()) + 1;
      CheckStoredText(t, q, RecordFields[k % RecordFields.size()], texts[k]);
    }
  }

  // One text of question q's record, `field` of it.
  void CheckStoredText(int t, int q, const RecordField& field, const StoredText& stored) {
    const std::string name = field.Name;
    std::string text(stored.Scrambled.begin(), stored.Scrambled.end());
    for (char& c : text)
      c = static_cast<char>(static_cast<std::uint8_t>(c) ^ install::ScrambleMask);
    if (HoldsMask(stored.Scrambled)) {
      Report(t, q, stored.Offset, name + ": байт 0x98 (маска), который читается как конец текста");
      return;
    }
    if (field.Field == StoredField::Question && NumberedQuestionText(text, q) != text) {
      Report(t, q, stored.Offset,
             name + " не начинается со своего номера \"" + std::to_string(q) + ". \"");
    }
    if ((field.Field == StoredField::Right || field.Field == StoredField::Wrong) &&
        text.size() > AlternativeLimit) {
      Report(t, q, stored.Offset,
             name + " длиной " + std::to_string(text.size()) + " байт, а может быть не больше " +
                 std::to_string(AlternativeLimit));
    }
    if (field.Field != StoredField::Explanation && text.empty()) {
      Report(t, q, stored.Offset, name + " пуст");
    } else if (const std::string why = GiftProblem(field.Field, text, carried_); !why.empty()) {
      Report(t, q, stored.Offset, name + ": " + why);
    }
  }

  // Whatever the texts one by one do not show: the whole bank written and built again.
  void CheckWholeBank(const GiftCourse& parsed, std::vector<SourceProblem> sourceProblems) {
    std::vector<std::uint8_t> rebuilt;
    if (sourceProblems.empty()) WriteBank(parsed, rebuilt, sourceProblems);
    if (!sourceProblems.empty()) {
      Report(0, 0, 0, "GIFT этой базы не собирается снова (" + sourceProblems.front().What + ")");
      return;
    }
    const auto differs = std::mismatch(bank_.begin(), bank_.end(), rebuilt.begin(), rebuilt.end());
    if (differs.first != bank_.end() || differs.second != rebuilt.end()) {
      Report(0, 0, differs.first - bank_.begin(),
             "база из GIFT этой базы собирается другой, первое отличие здесь");
    }
  }

  std::span<const std::uint8_t> bank_;
  std::vector<BankProblem> problems_;
  bool carried_ = false;
};

}  // namespace

std::vector<BankProblem> RoundTripProblems(std::span<const std::uint8_t> bank) {
  return RoundTripCheck(bank).Run();
}

}  // namespace trivek
