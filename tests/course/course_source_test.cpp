// SPDX-License-Identifier: GPL-3.0-or-later
// The course source as its authors write it: every text fits the bank, no question is asked
// twice, every topic is full, the built bank passes the course tool's check, and no simple
// strategy of a test-wise learner scores much above chance.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/2_bank/bank_reader.h"
#include "core/2_bank/gift.h"
#include "read_file.h"

namespace trivek {
namespace {

constexpr int CourseTopics = 19;
// The share a give-away strategy may score over the course; chance is 25%.
constexpr double GiveAwayLimit = 0.35;

const std::filesystem::path CourseSource =
    std::filesystem::path(TRIVEK_SOURCE_DIR) / "data/demo3.gift";

std::string At(int line) {
  return "line " + std::to_string(line) + ": ";
}

// Texts are Windows-1251 here, so their sizes are the bank's byte counts. An alternative longer
// than the bank keeps would be cut in the quiz; a text must leave room for its zero.
void CheckSizes(const CourseQuestion& question, std::vector<std::string>& problems) {
  for (const SourceText* text : {&question.Text, &question.Explanation}) {
    if (text->Text.size() >= static_cast<std::size_t>(BankTextLimit))
      problems.push_back(At(text->Line) + "text of " + std::to_string(text->Text.size()) +
                         " bytes");
  }
  std::vector<const SourceText*> alternatives;
  for (const SourceText& right : question.Right) alternatives.push_back(&right);
  for (const SourceText& wrong : question.Wrong) alternatives.push_back(&wrong);
  for (const SourceText* alternative : alternatives) {
    if (alternative->Text.size() > AlternativeLimit)
      problems.push_back(At(alternative->Line) + "alternative of " +
                         std::to_string(alternative->Text.size()) + " bytes");
  }
}

// Every break of the course's own limits, and every pair of questions with the same stem and
// the same right answer (a cheap guard against a question copied into a second topic).
std::vector<std::string> CourseProblems(const GiftCourse& course) {
  std::vector<std::string> problems;
  std::map<std::pair<std::string, std::string>, int> asked;  // stem and right answer: first line
  for (const CourseTopic& topic : course.Topics) {
    for (const CourseQuestion& question : topic.Questions) {
      CheckSizes(question, problems);
      if (question.Right.size() != 1) continue;
      const auto [first, fresh] =
          asked.emplace(std::make_pair(question.Text.Text, question.Right[0].Text), question.Line);
      if (!fresh)
        problems.push_back(At(question.Line) + "the question of line " +
                           std::to_string(first->second) + " again");
    }
  }
  return problems;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  return all;
}

// --- Give-aways: what a learner scores who picks by the look of the alternatives -------------
// Texts are Windows-1251: one byte a character.

bool IsLetter(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0xC0 || c == 0xA8 || c == 0xB8;
}
bool IsDigit(unsigned char c) {
  return c >= '0' && c <= '9';
}

// A posting is written "Дт 20 Кт 70" (the sides in Windows-1251 bytes).
const std::string DebitSide = "\xC4\xF2";   // Дт
const std::string CreditSide = "\xCA\xF2";  // Кт

// Every (side, account) of a posting: "Дт 20, 25 Кт 70" gives Дт 20, Дт 25 and Кт 70.
std::set<std::string> SidesAndAccounts(const std::string& text) {
  std::set<std::string> found;
  std::string side;
  for (std::size_t at = 0; at < text.size();) {
    if (text.compare(at, 2, DebitSide) == 0 || text.compare(at, 2, CreditSide) == 0) {
      side = text.substr(at, 2);
      at += 2;
    } else if (!side.empty() && IsDigit(static_cast<unsigned char>(text[at]))) {
      std::size_t end = at;
      while (end < text.size() && (IsDigit(static_cast<unsigned char>(text[end])) ||
                                   (text[end] == '.' && end + 1 < text.size() &&
                                    IsDigit(static_cast<unsigned char>(text[end + 1])))))
        ++end;
      found.insert(side + " " + text.substr(at, end - at));
      at = end;
    } else {
      ++at;
    }
  }
  return found;
}

bool IsPosting(const std::string& text) {
  for (std::size_t at = text.find(DebitSide); at != std::string::npos;
       at = text.find(DebitSide, at + 1)) {
    std::size_t next = at + 2;
    while (next < text.size() && text[next] == ' ') ++next;
    if (next < text.size() && IsDigit(static_cast<unsigned char>(text[next]))) return true;
  }
  return false;
}

// A figure rather than words: at least as many digits as letters.
bool IsNumber(const std::string& text) {
  int digits = 0, letters = 0;
  for (unsigned char c : text) {
    digits += IsDigit(c) ? 1 : 0;
    letters += IsLetter(c) ? 1 : 0;
  }
  return digits > 0 && digits >= letters;
}

struct GiveAwayScore {
  double Scored = 0;  // expected right answers of the strategy
  int Questions = 0;  // questions it applies to
  double Share() const { return Questions == 0 ? 0 : Scored / Questions; }
};

struct GiveAways {
  GiveAwayScore Longest;  // over word questions: the strictly longest alternative
  GiveAwayScore Central;  // over posting questions: the posting whose accounts recur most
};

// The key is the first of the four; the strategies look only at the four texts.
GiveAways MeasureGiveAways(const GiftCourse& course) {
  GiveAways measured;
  for (const CourseTopic& topic : course.Topics) {
    for (const CourseQuestion& question : topic.Questions) {
      if (question.Right.size() != 1 || question.Wrong.size() != 3) continue;
      std::vector<std::string> four = {question.Right[0].Text};
      for (const SourceText& wrong : question.Wrong) four.push_back(wrong.Text);
      bool postings = true, numbers = false;
      for (const std::string& text : four) {
        postings = postings && IsPosting(text);
        numbers = numbers || IsNumber(text);
      }
      if (postings) {
        // Each posting scores how often its sides and accounts occur among the four; the
        // learner picks one of the top scorers at random.
        std::vector<std::set<std::string>> pairs;
        for (const std::string& text : four) pairs.push_back(SidesAndAccounts(text));
        std::vector<int> score(four.size(), 0);
        for (std::size_t i = 0; i < four.size(); ++i)
          for (const std::string& pair : pairs[i])
            for (const auto& other : pairs) score[i] += other.count(pair) ? 1 : 0;
        const int top = *std::max_element(score.begin(), score.end());
        const auto tied = std::count(score.begin(), score.end(), top);
        measured.Central.Scored += score[0] == top ? 1.0 / static_cast<double>(tied) : 0;
        ++measured.Central.Questions;
      } else if (!numbers) {
        bool keyLongest = true;
        for (std::size_t i = 1; i < four.size(); ++i)
          keyLongest = keyLongest && four[0].size() > four[i].size();
        measured.Longest.Scored += keyLongest ? 1 : 0;
        ++measured.Longest.Questions;
      }
    }
  }
  return measured;
}

GiftCourse ParsedCourse(const std::string& source) {
  std::vector<SourceProblem> syntax;
  GiftCourse course = ParseGift(source, syntax);
  EXPECT_TRUE(syntax.empty()) << syntax[0].What;
  return course;
}

TEST(CourseSource, GiveAwayMeasureCountsEachStrategyOnlyWhereItApplies) {
  // The source is UTF-8; the parser gives the texts in Windows-1251.
  const auto posting = [](const char* debit, const char* credit) {
    return std::string("Дт ") + debit + " Кт " + credit;
  };
  const std::string source =
      "$CATEGORY: T\n\n"
      // the key is the longest: the strategy scores
      "::w1:: Q1? {\n=The longest of all four\n~Short\n~Shorter\n~Tiny\n}\n\n"
      // a tie for longest: no strictly longest alternative, the strategy does not score
      "::w2:: Q2? {\n=Same size\n~Same size!\n~Short\n~Tiny\n}\n\n"
      // figures are no word question
      "::n1:: Q3? {\n=1 000 000\n~200\n~30\n~4\n}\n\n"
      // the key is the centre of one-account swaps (20-70 | 20-69 | 26-70 | 70-20)
      "::p1:: Q4? {\n=" +
      posting("20", "70") + "\n~" + posting("20", "69") + "\n~" + posting("26", "70") + "\n~" +
      posting("70", "20") +
      "\n}\n\n"
      // neighbouring operations: every posting as central as the key, a tie of four
      "::p2:: Q5? {\n=" +
      posting("10", "60") + "\n~" + posting("20", "10") + "\n~" + posting("60", "51") + "\n~" +
      posting("51", "62") + "\n}\n";
  const GiveAways measured = MeasureGiveAways(ParsedCourse(source));
  EXPECT_EQ(measured.Longest.Questions, 2);
  EXPECT_DOUBLE_EQ(measured.Longest.Scored, 1.0);
  EXPECT_EQ(measured.Central.Questions, 2);
  EXPECT_DOUBLE_EQ(measured.Central.Scored, 1.0 + 0.25);
}

TEST(CourseSource, NoGiveAwayStrategyScoresMuchAboveChance) {
  const GiveAways measured = MeasureGiveAways(ParsedCourse(ReadFile(CourseSource)));
  std::cout << "longest alternative: " << measured.Longest.Scored << " of "
            << measured.Longest.Questions << " word questions (" << 100 * measured.Longest.Share()
            << "%)\n"
            << "most central posting: " << measured.Central.Scored << " of "
            << measured.Central.Questions << " posting questions ("
            << 100 * measured.Central.Share() << "%)\n";
  EXPECT_GT(measured.Longest.Questions, 0);
  EXPECT_GT(measured.Central.Questions, 0);
  EXPECT_LE(measured.Longest.Share(), GiveAwayLimit);
  EXPECT_LE(measured.Central.Share(), GiveAwayLimit);
}

TEST(CourseSource, ProblemsNameEveryOversizedTextAndRepeatedQuestion) {
  const std::string longAlternative(81, 'a');
  const std::string longExplanation(1024, 'e');
  const std::string source =
      "$CATEGORY: One\n\n"
      "::a:: Stem one? {\n=Right\n~" +
      longAlternative +
      "\n~W2\n~W3\n}\n\n"
      "::b:: Stem two? {\n=Right\n~W1\n~W2\n~W3\n####" +
      longExplanation +
      "\n}\n\n"
      "$CATEGORY: Two\n\n"
      "::c:: Stem one? {\n=Right\n~X1\n~X2\n~X3\n}\n\n"
      "::d:: Stem one? {\n=Other right\n~W1\n~W2\n~W3\n}\n\n"
      "::e:: Stem three? {\n=" +
      std::string(80, 'r') + "\n~W1\n~W2\n~W3\n####" + std::string(1023, 'e') + "\n}\n";
  std::vector<SourceProblem> syntax;
  const GiftCourse course = ParseGift(source, syntax);
  ASSERT_TRUE(syntax.empty()) << syntax[0].What;
  const std::vector<std::string> problems = CourseProblems(course);
  // The longest texts the bank holds pass; one byte more, and a repeat of stem and key, do not.
  ASSERT_EQ(problems.size(), 3u) << Joined(problems);
  EXPECT_EQ(problems[0], "line 5: alternative of 81 bytes");
  EXPECT_EQ(problems[1], "line 15: text of 1024 bytes");
  EXPECT_EQ(problems[2], "line 20: the question of line 3 again");
}

TEST(CourseSource, EveryTextFitsTheBankAndNoQuestionRepeats) {
  const std::string source = ReadFile(CourseSource);
  ASSERT_FALSE(source.empty());
  std::vector<SourceProblem> syntax;
  const GiftCourse course = ParseGift(source, syntax);
  for (const SourceProblem& problem : syntax) ADD_FAILURE() << At(problem.Line) << problem.What;
  ASSERT_EQ(course.Topics.size(), static_cast<std::size_t>(CourseTopics));
  const std::vector<std::string> problems = CourseProblems(course);
  EXPECT_TRUE(problems.empty()) << Joined(problems);
}

// The course tool's check is what a school runs on a bank it received.
TEST(CourseSource, BuiltBankPassesTheCourseToolCheck) {
  const std::string command =
      std::string("'") + TRIVEK_BANK_TOOL + "' check '" + TRIVEK_DEMO_BANK + "' 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  ASSERT_TRUE(pipe);
  std::string output;
  char chunk[4096];
  while (const std::size_t got = std::fread(chunk, 1, sizeof chunk, pipe.get()))
    output.append(chunk, got);
  const int status = pclose(pipe.release());
  EXPECT_EQ(status, 0) << output;

  // One line a topic: number, question count, title.
  std::istringstream lines(output);
  std::string line;
  int topic = 0;
  while (std::getline(lines, line)) {
    ++topic;
    SCOPED_TRACE(line);
    std::istringstream fields(line);
    int number = 0, questions = 0;
    fields >> number >> questions;
    EXPECT_EQ(number, topic);
    EXPECT_EQ(questions, MaxQuestionsPerTopic);  // every topic full
  }
  EXPECT_EQ(topic, CourseTopics);
}

}  // namespace
}  // namespace trivek
