// SPDX-License-Identifier: GPL-3.0-or-later
// The course source as its authors write it: every text fits the bank, no question is asked
// twice, and the built bank passes the course tool's check.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/2_bank/bank_reader.h"
#include "core/2_bank/gift.h"

namespace trivek {
namespace {

constexpr int CourseTopics = 19;
constexpr int MinQuestionsPerTopic = 15;

const std::filesystem::path CourseSource =
    std::filesystem::path(TRIVEK_SOURCE_DIR) / "data/demo3.gift";

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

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
    EXPECT_GE(questions, MinQuestionsPerTopic);
    EXPECT_LE(questions, MaxQuestionsPerTopic);
  }
  EXPECT_EQ(topic, CourseTopics);
}

}  // namespace
}  // namespace trivek
