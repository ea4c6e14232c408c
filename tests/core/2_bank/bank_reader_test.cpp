// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/2_bank/bank_reader.h"

#include <gtest/gtest.h>

#include "bank_test_support.h"
#include "core/1_base/errors.h"
#include "core/4_program/bank_commands.h"

namespace trivek::bank_test {
namespace {

class BankReader : public ::testing::Test {
 protected:
  BankReader() : program(clock, folder.File("DEMO3.DAT")) { SetDefaultSettings(program.Settings); }

  void Write(const Bytes& bank) { WriteFile(program.BankPath, bank); }

  FakeClock clock;
  TempFolder folder;
  ProgramState program;
};

// The writer's sound banks stand in for hand-made ones in these tests: byte for byte the same.
TEST(BankLayout, TheWriterLaysOutASoundBankAsTheHandBuilderDoes) {
  const std::vector<RawTopic> topics = {
      {Cp("Баланс"), Questions(3)}, {std::string(80, 't'), Questions(20)}, {"", Questions(1)}};
  EXPECT_EQ(WrittenBank(topics), MakeBank(topics));
}

TEST_F(BankReader, ScanCountsEveryTopicsRecordsAndSetsTheBlitzEntry) {
  const Bytes bank = WrittenBank({{Cp("Баланс"), Questions(3)}, {Cp("Счета"), Questions(2)}});
  Write(bank);
  ScanBank(program);
  EXPECT_EQ(program.Settings.TopicCount, 2);
  EXPECT_EQ(program.Topics[1].Offset, TopicHeadersEnd(2));
  EXPECT_EQ(program.Topics[2].Offset, TopicStart(bank, 2));
  EXPECT_EQ(program.Topics[1].QuestCount, 3);  // its range ends where topic 2 begins
  EXPECT_EQ(program.Topics[2].QuestCount, 2);  // the last one runs to the end of the file
  EXPECT_EQ(program.Topics[3].QuestCount, 10);
}

TEST_F(BankReader, ABankWithoutTopicsGivesTheBlitzEntryOne) {
  Write(Bytes{0});
  program.Settings.QuestionCount = 7;
  ScanBank(program);
  EXPECT_EQ(program.Settings.TopicCount, 0);
  EXPECT_EQ(program.Topics[1].QuestCount, 7);
  int visited = 0;
  ReadTopicHeaders(program, [&](int, const TopicHeader&) { ++visited; });
  EXPECT_EQ(visited, 0);
}

TEST_F(BankReader, HeadersGoToTheVisitorInOrderWithTheirOffsets) {
  const Bytes bank = WrittenBank(
      {{Cp("Первая"), Questions(1)}, {Cp("Вторая"), Questions(2)}, {Cp("Третья"), Questions(1)}});
  Write(bank);
  std::vector<std::pair<int, TopicHeader>> seen;
  ReadTopicHeaders(program, [&](int t, const TopicHeader& task) { seen.emplace_back(t, task); });
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(program.Settings.TopicCount, 3);
  const char* titles[] = {"Первая", "Вторая", "Третья"};
  for (int t = 1; t <= 3; ++t) {
    EXPECT_EQ(seen[t - 1].first, t);
    EXPECT_EQ(seen[t - 1].second.TopicTitle, Cp(titles[t - 1]));
    EXPECT_EQ(seen[t - 1].second.TopicOffset, TopicStart(bank, t));
    EXPECT_EQ(program.Topics[t].Offset, TopicStart(bank, t));
  }
}

TEST(ReadTaskHeader, TakesAnEightyByteTitleWholeAndIgnoresBytesAfterTheZero) {
  Bytes header(TopicHeaderSize, 0);
  const std::string title(80, 'x');
  const Bytes scrambled = Scrambled(title);
  std::copy(scrambled.begin(), scrambled.end(), header.begin());
  PutInt32(header, TitleFieldSize, 0x01020304);
  EXPECT_EQ(ReadTaskHeader(header).TopicTitle, title);
  EXPECT_EQ(ReadTaskHeader(header).TopicOffset, 0x01020304);

  Bytes shortTitle(TopicHeaderSize, 0x55);  // noise after the zero
  const Bytes abc = Scrambled("abc");
  std::copy(abc.begin(), abc.end(), shortTitle.begin());
  PutInt32(shortTitle, TitleFieldSize, -5);
  EXPECT_EQ(ReadTaskHeader(shortTitle).TopicTitle, "abc");
  EXPECT_EQ(ReadTaskHeader(shortTitle).TopicOffset, -5);

  EXPECT_THROW(ReadTaskHeader(std::span(header).first(84)), BankError);
}

TEST(ReadBankText, TakesTheTextAndItsZeroAndUnscramblesIt) {
  TopicBuffer buffer;
  for (const char* text : {"", "abc"}) {
    const Bytes bytes = Scrambled(text);
    buffer.Bytes.insert(buffer.Bytes.end(), bytes.begin(), bytes.end());
  }
  std::int32_t position = 0;
  EXPECT_EQ(ReadBankText(buffer, position), "");
  EXPECT_EQ(position, 1);
  EXPECT_EQ(ReadBankText(buffer, position), "abc");
  EXPECT_EQ(position, 5);
  EXPECT_THROW(ReadBankText(buffer, position), BankError);  // at the end of the buffer
  position = -1;
  EXPECT_THROW(ReadBankText(buffer, position), BankError);
}

TEST(ReadBankText, RefusesATextWithoutZeroInItsLimitOrBeforeTheBufferEnd) {
  struct Row {
    std::size_t textBytes;
    bool terminated;
    bool fits;
  } rows[] = {{1023, true, true}, {1024, true, false}, {1023, false, false}, {5, false, false}};
  for (const auto& row : rows) {
    TopicBuffer buffer;
    buffer.Bytes.assign(row.textBytes, static_cast<std::uint8_t>('a' ^ install::ScrambleMask));
    if (row.terminated) buffer.Bytes.push_back(0);
    std::int32_t position = 0;
    if (row.fits) {
      EXPECT_EQ(ReadBankText(buffer, position), std::string(row.textBytes, 'a'));
      EXPECT_EQ(position, static_cast<std::int32_t>(row.textBytes) + 1);
    } else {
      EXPECT_THROW(ReadBankText(buffer, position), BankError) << row.textBytes;
    }
  }
}

TEST_F(BankReader, ReadsAlternativesCutToEightyAndLongTextsWhole) {
  Record record = Question(1);
  record[0] = "1. " + std::string(1020, 'q');
  record[2] = std::string(100, 'w');
  record[5] = std::string(1023, 'e');
  // Alternatives beyond the writer's limit: only a hand-made bank has them.
  Write(MakeBank({{"T", {record}}}));
  ScanBank(program);
  const TopicBuffer buffer = LoadTopic(program, 1);
  std::int32_t position = 0;
  BankQuestion question;
  ReadQuestion(buffer, position, question);
  EXPECT_EQ(position, buffer.Size());
  EXPECT_EQ(question.QuestionText, record[0]);
  ASSERT_EQ(question.Alternatives.size(), 4u);
  EXPECT_EQ(question.Alternatives[0], record[1]);
  EXPECT_EQ(question.Alternatives[1], std::string(80, 'w'));
  EXPECT_EQ(question.Alternatives[3], record[4]);
  EXPECT_EQ(question.Explanation, record[5]);
}

TEST_F(BankReader, ReadingAnIndexedQuestionGivesWhatASequentialReadGives) {
  Write(WrittenBank({{"A", Questions(2)}, {"B", Questions(5)}}));
  ScanBank(program);
  const TopicBuffer buffer = LoadTopic(program, 2);
  EXPECT_EQ(buffer.Size(), static_cast<std::int32_t>(std::filesystem::file_size(program.BankPath)) -
                               program.Topics[2].Offset);
  QuestionStarts starts{};
  IndexQuestions(buffer, program.Topics[2].QuestCount, starts);
  std::int32_t sequential = 0;
  for (int q = 1; q <= 5; ++q) {
    BankQuestion inOrder;
    ReadQuestion(buffer, sequential, inOrder);
    BankQuestion indexed;
    std::int32_t position = starts[static_cast<std::size_t>(q)];
    ReadQuestion(buffer, position, indexed);
    EXPECT_EQ(indexed.QuestionText, inOrder.QuestionText) << q;
    EXPECT_EQ(indexed.Alternatives, inOrder.Alternatives) << q;
    EXPECT_EQ(indexed.Explanation, inOrder.Explanation) << q;
    EXPECT_EQ(indexed.QuestionText, Question(q)[0]);
  }
  EXPECT_THROW(IndexQuestions(buffer, 6, starts), BankError);  // no sixth record
  EXPECT_THROW(IndexQuestions(buffer, 21, starts), BankError);
}

TEST_F(BankReader, AMissingBankIsReportedAsMissingExceptWhenATopicIsLoaded) {
  EXPECT_THROW(ScanBank(program), MissingBank);
  EXPECT_THROW(ReadTopicHeaders(program), MissingBank);
  program.Settings.TopicCount = 1;
  try {
    LoadTopic(program, 1);
    FAIL() << "no error";
  } catch (const BankError&) {
    FAIL() << "a missing file is not a damaged one";
  } catch (const CommandError& error) {
    EXPECT_EQ(std::string(error.what()), "Cannot open file " + program.BankPath);
  }
}

TEST_F(BankReader, ABankThatCannotBeReadEndsTheCommand) {
  std::filesystem::create_directory(program.BankPath);
  for (auto read :
       {+[](ProgramState& p) { ReadTopicHeaders(p); }, +[](ProgramState& p) { ScanBank(p); }}) {
    try {
      read(program);
      FAIL() << "no error";
    } catch (const BankError&) {
      FAIL() << "an unreadable file is not a damaged one";
    } catch (const CommandError& error) {
      EXPECT_EQ(std::string(error.what()), "Cannot open file " + program.BankPath);
    }
  }
}

TEST_F(BankReader, ADamagedBankAtStartUpSaysWhatIsWrongAndWhere) {
  Bytes bank = WrittenBank({{"A", Questions(2)}, {"B", Questions(3)}});
  bank.pop_back();  // the zero of the last explanation
  Write(bank);
  try {
    ScanBank(program);
    FAIL() << "no error";
  } catch (const BankError& error) {
    const std::string text = Cp1251ToUtf8(error.what());
    EXPECT_NE(text, MissingBankMessageUtf8);
    EXPECT_EQ(text.find("Файл с исходными данными поврежден"), 0u) << text;
    EXPECT_NE(text.find("Тема 2, вопрос 3"), std::string::npos) << text;
    EXPECT_NE(text.find("развернутый ответ"), std::string::npos) << text;
  }
}

TEST_F(BankReader, ABankDamagedAfterStartUpFailsWhenItsTopicIsLoaded) {
  Bytes bank = WrittenBank({{"A", Questions(2)}, {"B", Questions(3)}});
  Write(bank);
  ScanBank(program);
  bank.resize(bank.size() - 3);
  Write(bank);
  EXPECT_NO_THROW(LoadTopic(program, 1));
  EXPECT_THROW(LoadTopic(program, 2), BankError);

  bank.resize(static_cast<std::size_t>(TopicStart(bank, 2)) - 1);  // topic 2 now past the end
  Write(bank);
  try {
    LoadTopic(program, 2);
    ADD_FAILURE() << "a topic past the end of the file was loaded";
  } catch (const BankError& error) {
    const std::string text = Cp1251ToUtf8(error.what());
    EXPECT_NE(text.find("начинаются за концом файла"), std::string::npos) << text;
  }
  EXPECT_THROW(ReadTopicHeaders(program), BankError);
}

TEST_F(BankReader, LoadsATopicOfTheLargestSizeAndRefusesOneByteMore) {
  const Bytes largest = MakeBank({{"A", RecordsTaking(MaxTopicDataSize)}});
  ASSERT_EQ(largest.size(), static_cast<std::size_t>(TopicHeadersEnd(1)) + 40001);
  Write(largest);
  ScanBank(program);
  EXPECT_EQ(program.Topics[1].QuestCount, 20);
  EXPECT_EQ(LoadTopic(program, 1).Size(), 40001);

  // One byte more, after start-up: loading the topic refuses it.
  Write(MakeBank({{"A", RecordsTaking(MaxTopicDataSize + 1)}}));
  try {
    LoadTopic(program, 1);
    ADD_FAILURE() << "a topic of 40002 bytes was loaded";
  } catch (const BankError& error) {
    const std::string text = Cp1251ToUtf8(error.what());
    EXPECT_NE(text.find("данные темы занимают 40002 байт, а могут не больше 40001"),
              std::string::npos)
        << text;
  }
  EXPECT_THROW(ScanBank(program), BankError);
}

TEST_F(BankReader, DamagedHeadersLeaveTheTopicTableAlone) {
  Write(WrittenBank({{"A", Questions(2)}}));
  ScanBank(program);
  Bytes bank = WrittenBank({{"A", Questions(2)}, {"B", Questions(1)}});
  bank[0] = 20;
  Write(bank);
  EXPECT_THROW(ReadTopicHeaders(program), BankError);
  EXPECT_EQ(program.Settings.TopicCount, 1);
}

TEST_F(BankReader, LoadsAnyTopicOfTheTableOnly) {
  Write(WrittenBank({{"A", Questions(2)}}));
  ScanBank(program);
  EXPECT_THROW(LoadTopic(program, 0), std::out_of_range);
  EXPECT_THROW(LoadTopic(program, 2), std::out_of_range);
}

}  // namespace
}  // namespace trivek::bank_test
