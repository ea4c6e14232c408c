// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/2_bank/bank_round_trip.h"

#include <gtest/gtest.h>

#include <functional>

#include "bank_test_support.h"
#include "core/2_bank/bank_writer.h"
#include "core/2_bank/gift.h"

namespace trivek::bank_test {
namespace {

// The bank that a dump of `bank` builds, or nothing when the dump does not build.
Bytes Rebuilt(const Bytes& bank) {
  std::vector<SourceProblem> problems;
  const GiftCourse course = ParseGift(WriteGift(CourseFromBank(bank)), problems);
  Bytes rebuilt;
  if (problems.empty()) WriteBank(course, rebuilt, problems);
  return rebuilt;
}

std::string Described(const std::vector<BankProblem>& problems) {
  std::string text;
  for (const auto& problem : problems) text += Cp1251ToUtf8(DescribeProblem(problem)) + "\n";
  return text;
}

TEST(RoundTripProblems, NoneForABankAsBuildWritesIt) {
  for (const Bytes& bank : {MakeBank({}), MakeBank({{Cp("Тема"), Questions(1)}}),
                            MakeBank({{"A", Questions(20)}, {"B", Questions(3)}})}) {
    EXPECT_EQ(Described(RoundTripProblems(bank)), "");
    EXPECT_TRUE(Rebuilt(bank) == bank);
  }
}

TEST(RoundTripProblems, NameEveryTextThatWouldNotComeBackTheSame) {
  struct Row {
    const char* what;
    std::function<void(std::vector<RawTopic>&)> change;
    const char* expected;  // UTF-8, part of the description
  } rows[] = {
      {"a question without its number",
       [](auto& topics) { topics[1].Records[1][0] = Cp("Вопрос без номера"); },
       "Тема 2, вопрос 2 (смещение 357): текст вопроса не начинается со своего номера \"2. \""},
      {"the number of another question", [](auto& topics) { topics[0].Records[1][0] = "1. Q"; },
       "вопрос 2 (смещение 233): текст вопроса не начинается со своего номера \"2. \""},
      {"a 500-byte alternative",
       [](auto& topics) { topics[0].Records[0][3] = std::string(500, 'a'); },
       "Тема 1, вопрос 1 (смещение 201): вариант ответа 3 длиной 500 байт, а может быть не больше "
       "80"},
      {"an empty title", [](auto& topics) { topics[1].Title = ""; },
       "Тема 2 (смещение 86): название темы пусто"},
      {"a blank at the end of a title", [](auto& topics) { topics[0].Title = "A "; },
       "Тема 1 (смещение 1): название темы: пробелы в начале или в конце текста теряются в GIFT"},
      {"a tab before an explanation", [](auto& topics) { topics[0].Records[0][5] = "\tWhy"; },
       "вопрос 1 (смещение 221): развернутый ответ: пробелы в начале или в конце"},
      {"an empty alternative", [](auto& topics) { topics[0].Records[0][1] = ""; },
       "Тема 1, вопрос 1 (смещение 183): вариант ответа 1 пуст"},
      {"a mask byte in a question",
       [](auto& topics) { topics[0].Records[0][0] = std::string("1. Q\0cut", 8); },
       "Тема 1, вопрос 1 (смещение 171): текст вопроса: байт 0x98 (маска)"},
      {"a mask byte in a title", [](auto& topics) { topics[0].Title = std::string("A\0B", 3); },
       "Тема 1 (смещение 1): в названии темы байт 0x98 (маска)"},
  };
  for (const Row& row : rows) {
    std::vector<RawTopic> topics = {{"A", Questions(2)}, {"B", Questions(2)}};
    row.change(topics);
    const Bytes bank = MakeBank(topics);
    ASSERT_EQ(Described(ValidateBank(bank)), "") << row.what;
    const std::string problems = Described(RoundTripProblems(bank));
    EXPECT_NE(problems.find(row.expected), std::string::npos) << row.what << ":\n" << problems;
    EXPECT_FALSE(Rebuilt(bank) == bank) << row.what;
  }
}

TEST(RoundTripProblems, BytesAfterTheZeroOfATitleField) {
  Bytes bank = MakeBank({{"A", Questions(1)}});
  bank[TitleAt(1) + 40] = 0x55;
  ASSERT_EQ(Described(ValidateBank(bank)), "");
  EXPECT_EQ(Described(RoundTripProblems(bank)),
            "Тема 1 (смещение 1): в поле названия темы после нулевого байта есть другие байты\n");
  EXPECT_FALSE(Rebuilt(bank) == bank);
}

}  // namespace
}  // namespace trivek::bank_test
