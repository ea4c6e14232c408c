// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/2_bank/bank_writer.h"

#include <algorithm>
#include <cstdio>

#include "core/1_base/scramble.h"
#include "core/2_bank/bank_reader.h"
#include "core/2_bank/bank_validation.h"
#include "install_settings.h"

namespace trivek {

namespace {

// A text limit: `limit` bytes at most, and no byte that would end the text early once
// scrambled (a zero, or the mask itself, which scrambles to zero).
void CheckText(const SourceText& field, const std::string& text, const std::string& what,
               std::size_t limit, std::vector<SourceProblem>& problems) {
  if (text.find('\0') != std::string::npos) {
    problems.push_back({field.Line, what + ": в нем нулевой байт"});
  }
  if (text.find(static_cast<char>(install::ScrambleMask)) != std::string::npos) {
    char mask[8];
    std::snprintf(mask, sizeof mask, "0x%02X", unsigned{install::ScrambleMask});
    problems.push_back({field.Line, what + ": в нем байт " + mask +
                                        " (маска шифрования), на котором текст оборвался бы"});
  }
  if (text.size() > limit) {
    problems.push_back({field.Line, what + ": " + std::to_string(text.size()) +
                                        " байт в Windows-1251, больше " + std::to_string(limit)});
  }
}

constexpr std::size_t LongTextLimit = BankTextLimit - 1;

// Windows-1251 bytes of punctuation and blanks: ASCII's, the no-break space, the dashes, the
// quotes, the ellipsis and the bullets.
bool IsPunctuationOrBlank(unsigned char c) {
  if (c < 0x80)
    return std::string_view(" \t\r\n.,;:!?-\"'()[]{}/\\*_`").find(static_cast<char>(c)) !=
           std::string_view::npos;
  return std::string_view("\x82\x84\x85\x8B\x91\x92\x93\x94\x95\x96\x97\x9B\xA0\xAB\xB7\xBB")
             .find(static_cast<char>(c)) != std::string_view::npos;
}

void CheckAlternatives(const CourseQuestion& question, std::vector<SourceProblem>& problems) {
  for (const auto* group : {&question.Right, &question.Wrong}) {
    for (const auto& alternative : *group) {
      if (!alternative.Text.empty() && SaysNothing(alternative.Text)) {
        problems.push_back({alternative.Line,
                            "в альтернативе одни знаки препинания, выбирать не из чего: напишите "
                            "её словами (заглушку для звука здесь не проиграть)"});
      }
    }
  }
  if (const SourceText* repeated = RepeatedAlternative(question)) {
    problems.push_back(
        {repeated->Line,
         "альтернатива повторяется в вопросе: четыре альтернативы должны различаться"});
  }
}

void CheckQuestion(const CourseQuestion& question, int ordinal,
                   std::vector<SourceProblem>& problems) {
  if (question.Right.size() != 1 ||
      question.Wrong.size() != static_cast<std::size_t>(AlternativeCount - 1)) {
    problems.push_back({question.Line,
                        "вопросу нужны одна верная (=) и три неверные (~) альтернативы, у этого "
                        "верных " +
                            std::to_string(question.Right.size()) + ", неверных " +
                            std::to_string(question.Wrong.size())});
  }
  CheckText(question.Text, NumberedQuestionText(question.Text.Text, ordinal), "текст вопроса",
            LongTextLimit, problems);
  CheckAlternatives(question, problems);
  for (const auto& right : question.Right) {
    CheckText(right, right.Text, "альтернатива", AlternativeLimit, problems);
  }
  for (const auto& wrong : question.Wrong) {
    CheckText(wrong, wrong.Text, "альтернатива", AlternativeLimit, problems);
  }
  CheckText(question.Explanation, question.Explanation.Text, "пояснение", LongTextLimit, problems);
}

void CheckTopic(const CourseTopic& topic, std::vector<SourceProblem>& problems) {
  CheckText(topic.Title, topic.Title.Text, "название темы", TitleLimit, problems);
  // A topic whose questions all had mistakes is not reported empty a second time.
  if (topic.Questions.empty() && topic.RejectedQuestions == 0) {
    problems.push_back({topic.Title.Line, "в теме нет вопросов"});
  }
  std::size_t dataSize = 0;
  for (std::size_t k = 0; k < topic.Questions.size(); ++k) {
    const auto& question = topic.Questions[k];
    const int ordinal = static_cast<int>(k) + 1;
    if (ordinal == MaxQuestionsPerTopic + 1) {
      problems.push_back(
          {question.Line, "в теме больше " + std::to_string(MaxQuestionsPerTopic) + " вопросов"});
    }
    CheckQuestion(question, ordinal, problems);
    dataSize += BankRecordSize(question, ordinal);
  }
  if (dataSize > MaxTopicDataSize) {
    problems.push_back({topic.Title.Line, "вопросы темы занимают в базе " +
                                              std::to_string(dataSize) + " байт, больше " +
                                              std::to_string(MaxTopicDataSize)});
  }
}

// Every limit of a bank that the course breaks, each at the source line to fix.
std::vector<SourceProblem> CheckCourseLimits(const GiftCourse& course) {
  std::vector<SourceProblem> problems;
  for (std::size_t t = 0; t < course.Topics.size(); ++t) {
    const auto& topic = course.Topics[t];
    if (t == MaxTopics)
      problems.push_back({topic.Title.Line, "больше " + std::to_string(MaxTopics) + " тем"});
    CheckTopic(topic, problems);
  }
  std::stable_sort(problems.begin(), problems.end(),
                   [](const auto& a, const auto& b) { return a.Line < b.Line; });
  return problems;
}

void AppendScrambled(std::vector<std::uint8_t>& out, const std::string& text,
                     std::size_t fieldSize = 0) {
  std::string buffer = text;
  buffer.push_back('\0');
  ScrambleText(buffer.data());
  buffer.resize(std::max(buffer.size(), fieldSize), '\0');
  out.insert(out.end(), buffer.begin(), buffer.end());
}

void AppendInt32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
  for (int k = 0; k < 4; ++k) out[at + static_cast<std::size_t>(k)] = (value >> (8 * k)) & 0xFF;
}

}  // namespace

bool SaysNothing(std::string_view cp1251) {
  return std::all_of(cp1251.begin(), cp1251.end(),
                     [](char c) { return IsPunctuationOrBlank(static_cast<unsigned char>(c)); });
}

const SourceText* RepeatedAlternative(const CourseQuestion& question) {
  std::vector<const SourceText*> seen;
  for (const auto* group : {&question.Right, &question.Wrong}) {
    for (const auto& alternative : *group) {
      for (const SourceText* before : seen) {
        if (before->Text == alternative.Text) return &alternative;
      }
      seen.push_back(&alternative);
    }
  }
  return nullptr;
}

std::string NumberedQuestionText(std::string_view text, int ordinal) {
  const std::string prefix = std::to_string(ordinal) + ". ";
  if (text.starts_with(prefix)) return std::string(text);
  return prefix + std::string(text);
}

std::size_t BankRecordSize(const CourseQuestion& question, int ordinal) {
  std::size_t size = NumberedQuestionText(question.Text.Text, ordinal).size() + 1;
  for (const auto& right : question.Right) size += right.Text.size() + 1;
  for (const auto& wrong : question.Wrong) size += wrong.Text.size() + 1;
  return size + question.Explanation.Text.size() + 1;
}

bool WriteBank(const GiftCourse& course, std::vector<std::uint8_t>& bank,
               std::vector<SourceProblem>& problems) {
  bank.clear();
  problems = CheckCourseLimits(course);
  if (!problems.empty()) return false;
  const int count = static_cast<int>(course.Topics.size());
  bank.push_back(static_cast<std::uint8_t>(count));
  for (const auto& topic : course.Topics) {
    AppendScrambled(bank, topic.Title.Text, TitleFieldSize);
    bank.insert(bank.end(), 4, 0);  // the offset, known once the topic is written
  }
  for (int t = 1; t <= count; ++t) {
    AppendInt32(bank, static_cast<std::size_t>(TopicHeadersEnd(t - 1) + TitleFieldSize),
                static_cast<std::uint32_t>(bank.size()));
    const auto& questions = course.Topics[static_cast<std::size_t>(t - 1)].Questions;
    for (std::size_t k = 0; k < questions.size(); ++k) {
      const auto& question = questions[k];
      AppendScrambled(bank, NumberedQuestionText(question.Text.Text, static_cast<int>(k) + 1));
      AppendScrambled(bank, question.Right.front().Text);
      for (const auto& wrong : question.Wrong) AppendScrambled(bank, wrong.Text);
      AppendScrambled(bank, question.Explanation.Text);
    }
  }
  return true;
}

bool BuildBankFromGift(std::string_view utf8, std::vector<std::uint8_t>& bank,
                       std::vector<SourceProblem>& problems) {
  bank.clear();
  problems.clear();
  const GiftCourse course = ParseGift(utf8, problems);
  std::vector<SourceProblem> limits;
  if (WriteBank(course, bank, limits) && problems.empty()) return true;
  bank.clear();
  problems.insert(problems.end(), limits.begin(), limits.end());
  std::stable_sort(problems.begin(), problems.end(),
                   [](const auto& a, const auto& b) { return a.Line < b.Line; });
  return false;
}

GiftCourse CourseFromBank(std::span<const std::uint8_t> bank) {
  GiftCourse course;
  const int count = bank[0];
  for (int t = 1; t <= count; ++t) {
    CourseTopic topic;
    topic.Title.Text =
        ReadTaskHeader(bank.subspan(static_cast<std::size_t>(TopicHeadersEnd(t - 1)))).TopicTitle;
    const TopicRange range = TopicRangeOf(bank, t);
    TopicBuffer buffer;
    const auto first = bank.begin() + range.Start;
    buffer.Bytes.assign(first, first + range.Size);
    std::int32_t position = 0;
    while (position < buffer.Size()) {
      CourseQuestion question;
      question.Text.Text = ReadBankText(buffer, position);
      question.Right.push_back({ReadBankText(buffer, position)});
      for (int k = 0; k < 3; ++k) question.Wrong.push_back({ReadBankText(buffer, position)});
      question.Explanation.Text = ReadBankText(buffer, position);
      topic.Questions.push_back(std::move(question));
    }
    course.Topics.push_back(std::move(topic));
  }
  return course;
}

}  // namespace trivek
