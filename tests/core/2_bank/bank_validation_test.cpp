// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/2_bank/bank_validation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "bank_test_support.h"

namespace trivek::bank_test {
namespace {

// Three topics of 3, 2 and 2 questions.
Bytes SoundBank() {
  return WrittenBank({{"A", Questions(3)}, {"B", Questions(2)}, {"C", Questions(2)}});
}

Bytes WithOffset(int topic, std::function<std::int32_t(const Bytes&)> offset) {
  Bytes bank = SoundBank();
  PutInt32(bank, OffsetAt(topic), offset(bank));
  return bank;
}

Bytes WithTail(const Bytes& tail) {
  Bytes bank = SoundBank();
  bank.insert(bank.end(), tail.begin(), tail.end());
  return bank;
}

Bytes Unterminated(const std::string& text) {
  Bytes bytes = Scrambled(text);
  bytes.pop_back();
  return bytes;
}

std::int64_t SoundSize() {
  return static_cast<std::int64_t>(SoundBank().size());
}

struct MalformedBank {
  const char* name;  // also the file name under tests/banks/malformed/
  std::function<Bytes()> make;
  int topic;
  int question;
  std::function<std::int64_t()> offset;
  const char* what;  // part of the description
};

const std::vector<MalformedBank>& MalformedBanks() {
  static const std::vector<MalformedBank> banks = {
      {"empty", [] { return Bytes{}; }, 0, 0, [] { return 0; }, "файл пуст"},
      {"too_many_topics",
       [] {
         Bytes bank = SoundBank();
         bank[0] = 20;
         return bank;
       },
       0, 0, [] { return 0; }, "тем в файле 20, а может быть не больше 19"},
      {"truncated_headers",
       [] {
         Bytes bank = SoundBank();
         bank.resize(100);
         return bank;
       },
       0, 0, [] { return 100; }, "файл обрывается в заголовках тем"},
      {"title_without_zero",
       [] {
         Bytes bank = SoundBank();
         std::fill_n(bank.begin() + static_cast<std::ptrdiff_t>(TitleAt(2)), TitleFieldSize, 'x');
         return bank;
       },
       2, 0, [] { return TitleAt(2); }, "название темы не завершено нулевым байтом"},
      {"first_topic_not_after_headers",
       [] { return WithOffset(1, [](const Bytes& b) { return TopicStart(b, 1) + 1; }); }, 1, 0,
       [] { return OffsetAt(1); }, "не сразу после заголовков"},
      {"offset_inside_headers", [] { return WithOffset(2, [](const Bytes&) { return 10; }); }, 2, 0,
       [] { return OffsetAt(2); }, "внутри заголовков"},
      {"offset_before_previous_topic",
       [] { return WithOffset(3, [](const Bytes& b) { return TopicStart(b, 2) - 1; }); }, 3, 0,
       [] { return OffsetAt(3); }, "раньше предыдущей темы"},
      {"offset_beyond_file",
       [] {
         return WithOffset(3,
                           [](const Bytes& b) { return static_cast<std::int32_t>(b.size()) + 1; });
       },
       3, 0, [] { return OffsetAt(3); }, "за концом файла"},
      {"negative_offset", [] { return WithOffset(2, [](const Bytes&) { return -1; }); }, 2, 0,
       [] { return OffsetAt(2); }, "внутри заголовков"},
      {"topic_without_questions",
       [] {
         return WithOffset(3, [](const Bytes& b) { return static_cast<std::int32_t>(b.size()); });
       },
       3, 0, [] { return SoundSize(); }, "в теме нет вопросов"},
      {"text_without_zero", [] { return WithTail(Unterminated("3. abc")); }, 3, 3,
       [] { return SoundSize(); }, "\"текст вопроса\" не завершено нулевым байтом до конца темы"},
      {"record_cut_short", [] { return WithTail(Scrambled("3. abc")); }, 3, 3,
       [] { return SoundSize() + 7; },
       "тема кончается внутри вопроса: нет поля \"вариант ответа 1\""},
      {"trailing_zeros",
       [] {
         return WithTail({0, 0, 0});
       },
       3, 3, [] { return SoundSize() + 3; }, "нет поля \"вариант ответа 3\""},
      {"explanation_without_zero",
       [] {
         Bytes bank = SoundBank();
         bank.pop_back();
         return bank;
       },
       3, 2,
       [] { return SoundSize() - static_cast<std::int64_t>(Scrambled(Question(2)[5]).size()); },
       "\"развернутый ответ\" не завершено нулевым байтом"},
      {"text_too_long",
       [] {
         Record longText = Question(2);
         longText[0] = std::string(1024, 'q');
         return MakeBank({{"A", {Question(1), longText, Question(3)}}});
       },
       1, 2,
       [] {
         return TopicHeadersEnd(1) + static_cast<std::int64_t>(RecordBytes(Question(1)).size());
       },
       "\"текст вопроса\" длиннее 1023 байт"},
      {"too_many_questions",
       [] {
         return MakeBank({{"A", Questions(21)}});
       },
       1, 0, [] { return TopicHeadersEnd(1); }, "вопросов в теме 21, а может быть не больше 20"},
      {"topic_too_large",
       [] {
         std::vector<Record> records(20);
         for (auto& record : records) record.fill(std::string(340, 'z'));
         return MakeBank({{"A", records}});
       },
       1, 0, [] { return TopicHeadersEnd(1); },
       "данные темы занимают 40920 байт, а могут не больше 40001"},
      {"data_without_topics",
       [] {
         return Bytes{0, 1, 2, 3};
       },
       0, 0, [] { return 1; }, "в файле нет тем, но после заголовков есть лишние байты (3)"},
  };
  return banks;
}

TEST(ValidateBank, FindsNothingInASoundBank) {
  EXPECT_TRUE(ValidateBank(SoundBank()).empty());
  EXPECT_TRUE(ValidateBank(Bytes{0}).empty());  // no topics at all
  EXPECT_TRUE(ValidateBank(WrittenBank({{std::string(80, 't'), Questions(20)}})).empty());
}

TEST(ValidateBank, TakesATopicOfTheLargestSizeAndRefusesOneByteMore) {
  const Bytes largest = MakeBank({{"A", RecordsTaking(MaxTopicDataSize)}, {"B", Questions(1)}});
  ASSERT_EQ(TopicStart(largest, 2) - TopicStart(largest, 1), 40001);
  EXPECT_TRUE(ValidateBank(largest).empty());

  const Bytes over = MakeBank({{"A", RecordsTaking(MaxTopicDataSize + 1)}, {"B", Questions(1)}});
  ASSERT_EQ(TopicStart(over, 2) - TopicStart(over, 1), 40002);
  const auto problems = ValidateBank(over);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].Topic, 1);
  EXPECT_EQ(Cp1251ToUtf8(problems[0].What),
            "данные темы занимают 40002 байт, а могут не больше 40001");
}

TEST(ValidateBank, CountsTheWholeRecordsOfEveryTopicItChecks) {
  RecordCounts counts{};
  counts.fill(7);
  EXPECT_TRUE(ValidateBank(SoundBank(), &counts).empty());
  EXPECT_EQ(counts[1], 3);
  EXPECT_EQ(counts[2], 2);
  EXPECT_EQ(counts[3], 2);
  EXPECT_EQ(counts[4], 0);  // past the topics: cleared

  // The last topic breaks off inside its second record: one whole record, and the problem.
  Bytes cut = SoundBank();
  cut.resize(cut.size() - 3);
  EXPECT_FALSE(ValidateBank(cut, &counts).empty());
  EXPECT_EQ(counts[1], 3);
  EXPECT_EQ(counts[3], 1);
}

TEST(ValidateBank, NamesEachBreakOfTheLayoutWithItsPlace) {
  for (const auto& row : MalformedBanks()) {
    const auto problems = ValidateBank(row.make());
    const BankProblem expected{row.topic, row.question, row.offset(), Cp(row.what)};
    const bool found = std::any_of(problems.begin(), problems.end(), [&](const BankProblem& p) {
      return p.Topic == expected.Topic && p.Question == expected.Question &&
             p.Offset == expected.Offset && p.What.find(expected.What) != std::string::npos;
    });
    std::string all;
    for (const auto& problem : problems) all += Cp1251ToUtf8(DescribeProblem(problem)) + "\n";
    EXPECT_TRUE(found) << row.name << ": expected " << Cp1251ToUtf8(DescribeProblem(expected))
                       << "\ngot:\n"
                       << all;
  }
}

// The banks under tests/banks/malformed/ are these rows, for scenarios to start the program on;
// TRIVEK_WRITE_MALFORMED_BANKS=1 writes them afresh.
TEST(ValidateBank, CommittedMalformedBanksAreTheTableRows) {
  if (install::ScrambleMask != 0x98) GTEST_SKIP() << "the committed banks use the mask 0x98";
  const std::string folder = std::string(TRIVEK_TEST_DATA_DIR) + "/banks/malformed/";
  const bool write = std::getenv("TRIVEK_WRITE_MALFORMED_BANKS") != nullptr;
  for (const auto& row : MalformedBanks()) {
    const std::string path = folder + row.name + ".DAT";
    if (write) WriteFile(path, row.make());
    EXPECT_TRUE(ReadFileBytes(path) == row.make()) << path << " differs from its row";
  }
}

TEST(DescribeProblem, SaysWhereAndWhat) {
  EXPECT_EQ(Cp1251ToUtf8(DescribeProblem({2, 3, 512, Cp("текст")})),
            "Тема 2, вопрос 3 (смещение 512): текст");
  EXPECT_EQ(Cp1251ToUtf8(DescribeProblem({4, 0, 90, Cp("текст")})), "Тема 4 (смещение 90): текст");
  EXPECT_EQ(Cp1251ToUtf8(DescribeProblem({0, 0, 0, Cp("файл пуст")})),
            "Файл (смещение 0): файл пуст");
}

TEST(BankProblemsMessage, ShowsTheFirstFiveProblemsAndCountsTheRest) {
  std::vector<BankProblem> problems;
  for (int t = 1; t <= 7; ++t) problems.push_back({t, 1, t * 100, Cp("плохо")});
  const std::string message = Cp1251ToUtf8(BankProblemsMessage(problems));
  EXPECT_EQ(message.find("Файл с исходными данными поврежден:\nТема 1, вопрос 1"), 0u) << message;
  EXPECT_NE(message.find("Тема 5, вопрос 1 (смещение 500): плохо\nи еще ошибок: 2"),
            std::string::npos)
      << message;
  EXPECT_EQ(message.find("Тема 6"), std::string::npos);
}

}  // namespace
}  // namespace trivek::bank_test
