// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/2_bank/gift.h"

#include <gtest/gtest.h>

#include "bank_test_support.h"
#include "core/2_bank/bank_validation.h"
#include "core/2_bank/bank_writer.h"

namespace trivek::bank_test {
namespace {

GiftCourse ParseClean(const std::string& source) {
  std::vector<SourceProblem> problems;
  GiftCourse course = ParseGift(source, problems);
  for (const auto& problem : problems) ADD_FAILURE() << problem.Line << ": " << problem.What;
  return course;
}

std::vector<std::string> Texts(const std::vector<SourceText>& fields) {
  std::vector<std::string> texts;
  for (const auto& field : fields) texts.push_back(field.Text);
  return texts;
}

TEST(ParseGift, ReadsTopicsQuestionsAlternativesAndExplanations) {
  const GiftCourse course = ParseClean(
      "\xEF\xBB\xBF// A course\r\n"
      "$CATEGORY: Баланс\r\n"
      "\r\n"
      "::q1:: Что такое актив? {=Имущество ~Долг ~Капитал ~Выручка ####Актив = имущество}\r\n"
      "\n"
      "Второй\n"
      "  вопрос  \n"
      "// a comment inside a question\n"
      "{\n"
      "  =Да\n"
      "  ~Нет\n"
      "  ~Не\n"
      "   знаю\n"
      "  ~Может быть\n"
      "}\n"
      "$CATEGORY: Счета\n"
      "Вопрос {~a ~b =c ~d}\n");
  ASSERT_EQ(course.Topics.size(), 2u);
  const auto& balance = course.Topics[0];
  EXPECT_EQ(balance.Title.Text, Cp("Баланс"));
  EXPECT_EQ(balance.Title.Line, 2);
  ASSERT_EQ(balance.Questions.size(), 2u);

  const auto& first = balance.Questions[0];
  EXPECT_EQ(first.Line, 4);
  EXPECT_EQ(first.Text.Text, Cp("Что такое актив?"));  // the name is not kept
  EXPECT_EQ(Texts(first.Right), std::vector<std::string>{Cp("Имущество")});
  EXPECT_EQ(Texts(first.Wrong),
            (std::vector<std::string>{Cp("Долг"), Cp("Капитал"), Cp("Выручка")}));
  EXPECT_EQ(first.Explanation.Text, Cp("Актив = имущество"));  // = is plain text after ####

  const auto& second = balance.Questions[1];
  EXPECT_EQ(second.Line, 6);
  EXPECT_EQ(second.Text.Text, Cp("Второй вопрос"));  // lines joined by one blank
  EXPECT_EQ(Texts(second.Wrong),
            (std::vector<std::string>{Cp("Нет"), Cp("Не знаю"), Cp("Может быть")}));
  EXPECT_EQ(second.Wrong[1].Line, 12);
  EXPECT_EQ(second.Explanation.Text, "");

  const auto& other = course.Topics[1].Questions.at(0);
  EXPECT_EQ(Texts(other.Right), std::vector<std::string>{"c"});
  EXPECT_EQ(Texts(other.Wrong), (std::vector<std::string>{"a", "b", "d"}));
}

TEST(ParseGift, UnderstandsTheEscapes) {
  const GiftCourse course = ParseClean(
      "$CATEGORY: A\\: B\n"
      "Text \\{x\\} with \\~ \\= \\# \\: \\\\ and a\\nbreak {=r\\~1 ~w\\=2 ~w\\#3 ~w\\}4 "
      "####e\\{\\}}\n");
  const auto& question = course.Topics.at(0).Questions.at(0);
  EXPECT_EQ(course.Topics[0].Title.Text, "A: B");
  EXPECT_EQ(question.Text.Text, "Text {x} with ~ = # : \\ and a\nbreak");
  EXPECT_EQ(question.Right.at(0).Text, "r~1");
  EXPECT_EQ(Texts(question.Wrong), (std::vector<std::string>{"w=2", "w#3", "w}4"}));
  EXPECT_EQ(question.Explanation.Text, "e{}");
}

TEST(ParseGift, AcceptsACourseWithoutTopics) {
  EXPECT_TRUE(ParseClean("").Topics.empty());
  EXPECT_TRUE(ParseClean("// nothing yet\n\n").Topics.empty());
}

TEST(ParseGift, ReportsSyntaxErrorsAtTheirLine) {
  struct Row {
    std::string source;
    int line;
    const char* what;  // "": the text is plain, nothing to report
  } rows[] = {
      {"$CATEGORY: T\n\nNo answers here\n", 3, "нет ответов в фигурных скобках"},
      {"$CATEGORY: T\n\nQ {=a ~b\n~c ~d\n\nNext {=a ~b ~c ~d}\n", 3, "нет закрывающей скобки }"},
      {"$CATEGORY: T\nQ {=a ~b ~c ~d} tail\n", 2, "текст после закрывающей скобки"},
      {"$CATEGORY: T\nQ {=a ~b#why ~c ~d}\n", 2, "отзыва к ответу (#...) база не хранит"},
      {"$CATEGORY: T\nQ {=a ~b ~c ~d}\n\nQ2 \\t {=a ~b ~c ~d}\n", 4, "неизвестная экранировка \\t"},
      {"$CATEGORY: T\nQ {=a ~b ~c ~d}\nQ2 {=a ~b ~c ~d}\n", 3, "вопросы разделяет пустая строка"},
      {"Q {=a ~b ~c ~d}\n", 1, "вопрос до первой строки $CATEGORY"},
      {"$CATEGORY: T\nQ {=a ~ ~c ~d}\n", 2, "пустая альтернатива"},
      {"$CATEGORY: T\nQ {\nwhat =a ~b ~c ~d}\n", 3, "текст перед первым = или ~"},
      {"$CATEGORY: T\nQ {=a {~b} ~c ~d}\n", 2, "{ внутри ответов"},
      {"$CATEGORY: T\nQ } {=a ~b ~c ~d}\n", 2, "} перед ответами"},
      {"$CATEGORY: T\n::name Q {=a ~b ~c ~d}\n", 2, "нет закрывающего ::"},
      {"$CATEGORY: T\n::n:: {=a ~b ~c ~d}\n", 2, "у вопроса нет текста"},
      {"$CATEGORY:\n", 1, "у темы нет названия"},
      {"$CATEGORY: T\nQ \xE4\xB8\xAD {=a ~b ~c ~d}\n", 2, "не записывается в Windows-1251"},
      {"$CATEGORY: T\nQ \xFF {=a ~b ~c ~d}\n", 2, "файл не в UTF-8"},
      {"$CATEGORY: T\nQ {=a ~b ~c ~d\\}\n", 2, "нет закрывающей скобки }"},
      // What platforms write, each told what to write instead.
      {"$CATEGORY: T\nQ {=a ~%50%b ~c ~d}\n", 2, "вес ответа (%50%) база не хранит"},
      {"$CATEGORY: T\nQ {=%100%a ~b ~c ~d}\n", 2, "вес ответа (%100%)"},
      {"$CATEGORY: T\nQ {~-33.3%b =a ~c ~d}\n", 2, ""},
      {"$CATEGORY: T\nQ {~%-33.3%b =a ~c ~d}\n", 2, "вес ответа (%-33.3%)"},
      {"$CATEGORY: T\nQ {~=a ~b ~c ~d}\n", 2, "~= отмечает верный ответ"},
      {"$CATEGORY: T\nQ {#42}\n", 2, "числовой вопрос"},
      {"$CATEGORY: T\nQ {T}\n", 2, "вопрос «верно/неверно»"},
      {"$CATEGORY: T\nQ {\nFALSE#No ####Why\n}\n", 3, "вопрос «верно/неверно»"},
      {"$CATEGORY: T\nQ {}\n", 2, "вопрос-эссе"},
      {"$CATEGORY: T\n[html]Q {=a ~b ~c ~d}\n", 2, "метка формата [html]"},
      {"$CATEGORY: T\nQ {=<p>a</p> ~b ~c ~d}\n", 2, "разметка HTML <p> показалась бы"},
      {"$CATEGORY: T\nQ {=a ~b ~c ~d ####<br/>e}\n", 2, "разметка HTML <br/>"},
      {"$CATEGORY: $course$/top/T\nQ {=a ~b ~c ~d}\n", 1, "путь категории платформы"},
      {"$CATEGORY: T\nA {=a ~b ~c ~d} B\n", 2, "вопроса с пропущенным словом"},
      // Encodings: a file-wide cause once, a character at its line.
      {"$CATEGORY: T\nQ \xC1\xBB=a ~b ~c ~d}\n", 2, "лишними байтами (overlong)"},
      {"$CATEGORY: T\nQ \xC0\xBD{a ~b ~c ~d}\n", 2, "лишними байтами (overlong)"},
      {"$CATEGORY: T\nQ \xED\xA0\x80 {=a ~b ~c ~d}\n", 2, "такого знака нет"},
      {"$CATEGORY: T\nQ \xE4\xB8\xAD {=a ~b ~c ~d}\n", 2, "(U+4E2D)"},
      {"$CATEGORY: T\n\nQ {=\xC4\xE0 ~b ~c ~d}\n", 3, "похоже, он в Windows-1251"},
      {std::string("\xFF\xFE$\0C\0", 6), 1, "файл в кодировке UTF-16"},
      {std::string("\0$\0C\0A\0T\0:\0 \0T\0\n", 16), 1, "файл в кодировке UTF-16"},
      {std::string("$CATEGORY: T\nQ {=a\0 ~b ~c ~d}\n", 30), 2, "файл не текстовый"},
  };
  for (const auto& row : rows) {
    std::vector<SourceProblem> problems;
    ParseGift(row.source, problems);
    if (*row.what == '\0') {
      EXPECT_TRUE(problems.empty()) << row.source;
      continue;
    }
    ASSERT_FALSE(problems.empty()) << row.source;
    EXPECT_EQ(problems[0].Line, row.line) << row.source << " gave: " << problems[0].What;
    EXPECT_NE(problems[0].What.find(row.what), std::string::npos)
        << row.source << " gave: " << problems[0].What;
  }
}

TEST(ParseGift, ReadsEveryKindOfLineEnd) {
  for (const char* end : {"\n", "\r\n", "\r"}) {
    const std::string e = end;
    const GiftCourse course =
        ParseClean("$CATEGORY: T" + e + e + "Q {=a" + e + "~b ~c ~d}" + e + e + "R {=a ~b ~c ~d}");
    ASSERT_EQ(course.Topics.size(), 1u) << end;
    ASSERT_EQ(course.Topics[0].Questions.size(), 2u) << end;
    EXPECT_EQ(course.Topics[0].Questions[1].Line, 6) << end;
  }
}

TEST(ParseGift, NamesAFileWideCauseOnce) {
  struct Row {
    std::string source;
    const char* what;
  } rows[] = {
      {"// \xCA\xF3\xF0\xF1\n$CATEGORY: \xD2\xE5\xEC\xE0\n\n\xC2\xEE\xEF\xF0\xEE\xF1 {=\xC4\xE0 "
       "~\xCD\xE5\xF2 ~b ~c}\n",
       "Windows-1251"},
      {"Q1 {=a ~b ~c ~d}\n\nQ2 {=a ~b ~c ~d}\n\nQ3 {=a ~b ~c ~d}\n",
       "вопрос до первой строки $CATEGORY"},
  };
  for (const auto& row : rows) {
    std::vector<SourceProblem> problems;
    ParseGift(row.source, problems);
    ASSERT_EQ(problems.size(), 1u) << row.source;
    EXPECT_NE(problems[0].What.find(row.what), std::string::npos) << problems[0].What;
  }
}

TEST(BuildBankFromGift, ReportsTheMistakesAndTheLimitsInOnePass) {
  std::vector<std::uint8_t> bank = {1};
  std::vector<SourceProblem> problems;
  EXPECT_FALSE(
      BuildBankFromGift("$CATEGORY: T\n\nQ {=a ~b ~c}\n\nR {=a ~b#no ~c ~d}\n\n"
                        "$CATEGORY: Only a broken one\n\nS {=a ~b ~c ~d} tail\n\n"
                        "$CATEGORY: Empty\n",
                        bank, problems));
  EXPECT_TRUE(bank.empty());
  std::vector<int> lines;
  for (const auto& problem : problems) lines.push_back(problem.Line);
  // The short question, the feedback, the tail and the empty topic; the topic whose one
  // question is broken is not reported empty as well.
  EXPECT_EQ(lines, (std::vector<int>{3, 5, 9, 11}));
}

TEST(NumberedQuestionText, AddsTheOrdinalUnlessTheTextBeginsWithExactlyIt) {
  struct Row {
    const char* text;
    int ordinal;
    const char* stored;
  } rows[] = {
      {"Вопрос", 1, "1. Вопрос"},
      {"1. Вопрос", 1, "1. Вопрос"},
      {"1.Вопрос", 1, "1. 1.Вопрос"},
      {"2. Вопрос", 1, "1. 2. Вопрос"},
      {"12. Вопрос", 12, "12. Вопрос"},
      {"1. Вопрос", 12, "12. 1. Вопрос"},
      {"1. ", 1, "1. "},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(NumberedQuestionText(row.text, row.ordinal), row.stored) << row.text;
  }
}

// A source of one topic with `count` questions, the given text standing in for one part.
std::string Source(int count, const std::string& title = "T") {
  std::string source = "$CATEGORY: " + title + "\n";
  for (int n = 1; n <= count; ++n) {
    source += "\nQ" + std::to_string(n) + " {=right ~w1 ~w2 ~w3 ####why}\n";
  }
  return source;
}

std::string Topics(int count) {
  std::string source;
  for (int t = 1; t <= count; ++t) source += Source(1, "T" + std::to_string(t));
  return source;
}

std::string Utf8Repeat(const char* utf8, std::size_t times) {
  std::string out;
  for (std::size_t k = 0; k < times; ++k) out += utf8;
  return out;
}

TEST(WriteBank, EnforcesEveryLimitAtTheSourceLine) {
  const std::string ж80 = Utf8Repeat("ж", 80);  // 80 bytes in Windows-1251, 160 in UTF-8
  const std::string big(340, 'b');
  std::string bulky = "$CATEGORY: Big\n";  // 20 questions of about 2 KB: over 40 001 bytes
  for (int n = 1; n <= 20; ++n) {
    bulky +=
        "\nQ " + std::string(1000, 'q') + " {=r ~w ~x ~y ####" + std::string(1000, 'e') + "}\n";
  }
  struct Row {
    std::string source;
    int line;  // 0: the course is within every limit
    const char* what;
  } rows[] = {
      {Source(1, ж80), 0, ""},
      {Source(1, ж80 + "ж"), 1, "название темы: 81 байт"},
      {"$CATEGORY: T\nQ {=" + ж80 + " ~w ~x ~y}\n", 0, ""},
      {"$CATEGORY: T\nQ {=r ~w\n~" + ж80 + "ж ~x}\n", 3, "альтернатива: 81 байт"},
      {"$CATEGORY: T\n" + std::string(1020, 'q') + " {=r ~w ~x ~y}\n", 0, ""},
      {"$CATEGORY: T\n" + std::string(1021, 'q') + " {=r ~w ~x ~y}\n", 2,
       "текст вопроса: 1024 байт"},
      {"$CATEGORY: T\nQ {=r ~w ~x ~y ####" + std::string(1023, 'e') + "}\n", 0, ""},
      {"$CATEGORY: T\nQ {=r ~w ~x ~y\n####" + std::string(1024, 'e') + "}\n", 3,
       "пояснение: 1024 байт"},
      {Source(20), 0, ""},
      {Source(21), 43, "в теме больше 20 вопросов"},
      {Topics(19), 0, ""},
      {Topics(20), 58, "больше 19 тем"},
      {bulky, 1, "больше 40001"},
      {"$CATEGORY: Empty\n$CATEGORY: T\nQ {=r ~w ~x ~y}\n", 1, "в теме нет вопросов"},
      {"$CATEGORY: T\nQ {=r =r2 ~w ~x}\n", 2, "верных 2, неверных 2"},
      {"$CATEGORY: T\nQ {=r ~w ~x}\n", 2, "верных 1, неверных 2"},
      {"$CATEGORY: T\nQ {~r ~w ~x ~y}\n", 2, "верных 0, неверных 4"},
      // Alternatives a learner cannot choose between.
      {"$CATEGORY: T\nQ {=r\n~.\n~x ~y}\n", 3, "одни знаки препинания"},
      {"$CATEGORY: T\nQ {=\xC2\xAB\xE2\x80\xA6\xC2\xBB ~w ~x ~y}\n", 2, "одни знаки препинания"},
      {"$CATEGORY: T\nQ {=r ~w\n~x\n~w}\n", 4, "альтернатива повторяется"},
      {"$CATEGORY: T\nQ {=r ~w ~R ~x}\n", 0, ""},
      {"$CATEGORY: T\nQ {=1 ~+ ~% ~x}\n", 0, ""},
  };
  for (const auto& row : rows) {
    std::vector<SourceProblem> problems;
    const GiftCourse course = ParseGift(row.source, problems);
    ASSERT_TRUE(problems.empty()) << problems[0].What;
    std::vector<std::uint8_t> bank = {1, 2, 3};
    const bool written = WriteBank(course, bank, problems);
    const std::string start = row.source.substr(0, 40);
    if (row.line == 0) {
      EXPECT_TRUE(written) << start << ": " << (problems.empty() ? "" : problems[0].What);
      EXPECT_TRUE(ValidateBank(bank).empty()) << start;
      continue;
    }
    EXPECT_FALSE(written) << start;
    EXPECT_TRUE(bank.empty()) << start;
    ASSERT_FALSE(problems.empty()) << start;
    EXPECT_EQ(problems[0].Line, row.line) << start;
    EXPECT_NE(problems[0].What.find(row.what), std::string::npos)
        << start << ": " << problems[0].What;
  }
}

TEST(WriteBank, RefusesABytesThatWouldCutATextOnceScrambled) {
  for (const char bad : {static_cast<char>(install::ScrambleMask), '\0'}) {
    GiftCourse course;
    course.Topics.push_back({{"T", 1}, {}});
    CourseQuestion question;
    question.Line = 5;
    question.Text = {"Q", 5};
    question.Right = {{std::string("r") + bad + "r", 6}};
    question.Wrong = {{"a", 7}, {"b", 7}, {"c", 7}};
    course.Topics[0].Questions.push_back(question);
    std::vector<std::uint8_t> bank;
    std::vector<SourceProblem> problems;
    EXPECT_FALSE(WriteBank(course, bank, problems));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].Line, 6);
    EXPECT_NE(problems[0].What.find(bad ? "маска шифрования" : "нулевой байт"), std::string::npos);
  }
}

TEST(WriteBank, LaysOutTheBankAsTheReaderExpects) {
  const GiftCourse course = ParseClean(
      "$CATEGORY: Баланс\n"
      "Актив? {~Долг =Имущество ~Капитал ~Выручка ####Потому что}\n"
      "\n"
      "2. Пассив? {=Источники ~a ~b ~c}\n"
      "$CATEGORY: Счета\n"
      "Счет? {=Да ~a ~b ~c}\n");
  std::vector<std::uint8_t> bank;
  std::vector<SourceProblem> problems;
  ASSERT_TRUE(WriteBank(course, bank, problems));
  ASSERT_TRUE(ValidateBank(bank).empty());
  EXPECT_EQ(bank[0], 2);
  EXPECT_EQ(TopicStart(bank, 1), TopicHeadersEnd(2));
  // The title field is padded with zeros, so the bank does not depend on leftover memory.
  const auto title = std::span(bank).subspan(TitleAt(1), TitleFieldSize);
  EXPECT_TRUE(std::all_of(title.begin() + 6 + 1, title.end(), [](auto b) { return b == 0; }));
  EXPECT_EQ(ReadTaskHeader(std::span(bank).subspan(TitleAt(2))).TopicTitle, Cp("Счета"));

  TopicBuffer buffer;
  buffer.Bytes.assign(bank.begin() + TopicStart(bank, 1), bank.begin() + TopicStart(bank, 2));
  std::int32_t position = 0;
  BankQuestion first;
  ReadQuestion(buffer, position, first);
  EXPECT_EQ(first.QuestionText, Cp("1. Актив?"));
  EXPECT_EQ(first.Alternatives,
            (std::vector<std::string>{Cp("Имущество"), Cp("Долг"), Cp("Капитал"), Cp("Выручка")}));
  EXPECT_EQ(first.Explanation, Cp("Потому что"));
  BankQuestion second;
  ReadQuestion(buffer, position, second);
  EXPECT_EQ(second.QuestionText, Cp("2. Пассив?"));  // already numbered: kept as written
  EXPECT_EQ(second.Explanation, "");
  EXPECT_EQ(position, buffer.Size());
}

TEST(WriteGift, ReadsBackToTheSameBank) {
  const GiftCourse course = ParseClean(
      "$CATEGORY: Тема \\{1\\}: \\~\\=\\#\\\\\n"
      "Текст \\{\\}\\~\\=\\#\\:\\\\ и\\nперенос {=а\\:б ~\\=в ~г\\# ~\\{д\\} ####е ~ = # \\\\n}\n"
      "\n"
      "// The dump never writes names, but a built bank keeps no trace of them.\n"
      "::n:: Без пояснения {=1 ~2 ~3 ~4}\n"
      "$CATEGORY: // not a comment\n"
      "//Still a comment\n"
      "Вопрос {=a ~b ~c ~d}\n");
  std::vector<std::uint8_t> bank;
  std::vector<SourceProblem> problems;
  ASSERT_TRUE(WriteBank(course, bank, problems));
  const std::string gift = WriteGift(CourseFromBank(bank));
  std::vector<std::uint8_t> again;
  ASSERT_TRUE(WriteBank(ParseClean(gift), again, problems)) << gift;
  EXPECT_TRUE(again == bank) << gift;
  EXPECT_EQ(WriteGift(CourseFromBank(again)), gift);
}

}  // namespace
}  // namespace trivek::bank_test
