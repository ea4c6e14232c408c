// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped course: the built bank DEMO3.DAT and its textbook must agree chapter by topic.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/1_base/clock.h"
#include "core/1_base/cp1251.h"
#include "core/2_bank/bank_reader.h"
#include "core/4_program/bank_commands.h"
#include "core/4_program/program_state.h"
#include "fake_clock.h"
#include "read_file.h"

namespace trivek {
namespace {

constexpr int CourseTopics = 19;
constexpr int MinQuestionsPerTopic = 15;

const std::filesystem::path TextbookDir =
    std::filesystem::path(TRIVEK_SOURCE_DIR) / "data/textbook";

std::string ChapterFileName(int topic) {
  const std::string number = std::to_string(topic);
  return "chapter" + std::string(number.size() < 2 ? "0" : "") + number + ".html";
}

// Every text between <tag ...> and </tag> in the page, in page order.
std::vector<std::string> ElementTexts(const std::string& html, const std::string& tag) {
  std::vector<std::string> texts;
  const std::string open = "<" + tag;
  const std::string close = "</" + tag + ">";
  std::size_t at = 0;
  while ((at = html.find(open, at)) != std::string::npos) {
    const std::size_t after = at + open.size();
    if (after >= html.size() || (html[after] != '>' && html[after] != ' ')) {
      at = after;
      continue;
    }
    const std::size_t start = html.find('>', after);
    const std::size_t end = start == std::string::npos ? start : html.find(close, start);
    if (end == std::string::npos) {
      texts.push_back("<unclosed " + tag + ">");
      break;
    }
    texts.push_back(html.substr(start + 1, end - start - 1));
    at = end + close.size();
  }
  return texts;
}

std::vector<std::string> CourseTitlesUtf8(ProgramState& program) {
  std::vector<std::string> titles;
  ReadTopicHeaders(program, [&titles](int, const TopicHeader& header) {
    titles.push_back(Cp1251ToUtf8(header.TopicTitle));
  });
  return titles;
}

class CourseTest : public ::testing::Test {
 protected:
  FakeClock clock;
  ProgramState program{clock, TRIVEK_DEMO_BANK};
};

TEST_F(CourseTest, BankHoldsNineteenTopicsOfFifteenToTwentyQuestions) {
  ASSERT_NO_THROW(ScanBank(program));
  ASSERT_EQ(program.Settings.TopicCount, CourseTopics);
  for (int t = 1; t <= CourseTopics; ++t) {
    SCOPED_TRACE("topic " + std::to_string(t));
    EXPECT_GE(program.Topics[t].QuestCount, MinQuestionsPerTopic);
    EXPECT_LE(program.Topics[t].QuestCount, MaxQuestionsPerTopic);
  }
}

TEST_F(CourseTest, EveryTopicHasAChapterHeadedWithItsTitle) {
  const std::vector<std::string> titles = CourseTitlesUtf8(program);
  ASSERT_EQ(titles.size(), static_cast<std::size_t>(CourseTopics));
  for (int t = 1; t <= CourseTopics; ++t) {
    const std::filesystem::path chapter = TextbookDir / ChapterFileName(t);
    SCOPED_TRACE(chapter.string());
    ASSERT_TRUE(std::filesystem::exists(chapter));
    const std::vector<std::string> headings = ElementTexts(ReadFile(chapter), "h1");
    ASSERT_EQ(headings.size(), 1u);
    EXPECT_EQ(headings[0], titles[t - 1]);
  }
  // No chapter is left over from a topic the bank no longer has.
  EXPECT_FALSE(std::filesystem::exists(TextbookDir / ChapterFileName(CourseTopics + 1)));
}

TEST_F(CourseTest, ContentsPageLinksEveryChapterUnderTheTitleTextbook) {
  const std::string index = ReadFile(TextbookDir / "index.html");
  ASSERT_FALSE(index.empty());
  const std::vector<std::string> pageTitles = ElementTexts(index, "title");
  ASSERT_EQ(pageTitles.size(), 1u);
  EXPECT_EQ(pageTitles[0], "Учебник");

  const std::vector<std::string> titles = CourseTitlesUtf8(program);
  const std::vector<std::string> links = ElementTexts(index, "a");
  for (int t = 1; t <= static_cast<int>(titles.size()); ++t) {
    SCOPED_TRACE("topic " + std::to_string(t));
    EXPECT_NE(index.find("href=\"" + ChapterFileName(t) + "\""), std::string::npos);
    bool named = false;
    for (const std::string& link : links)
      named = named || link.find(titles[t - 1]) != std::string::npos;
    EXPECT_TRUE(named) << titles[t - 1];
  }
}

constexpr std::string_view SharedStyleLink =
    R"(<link rel="stylesheet" type="text/css" href="../style.css">)";

std::size_t Occurrences(std::string_view text, std::string_view part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string_view::npos;
       at = text.find(part, at + part.size()))
    ++count;
  return count;
}

// The viewer shows the pages offline: nothing may run or be fetched from elsewhere.
TEST_F(CourseTest, TextbookPagesAreSelfContained) {
  std::vector<std::filesystem::path> pages{TextbookDir / "index.html"};
  for (int t = 1; t <= CourseTopics; ++t) pages.push_back(TextbookDir / ChapterFileName(t));
  for (const std::filesystem::path& page : pages) {
    SCOPED_TRACE(page.string());
    const std::string html = ReadFile(page);
    ASSERT_FALSE(html.empty());
    EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
    for (const char* banned : {"<script", "src=", "http:", "https:", "@import"})
      EXPECT_EQ(html.find(banned), std::string::npos) << banned;
    // The one link allowed is the course's own style sheet.
    EXPECT_EQ(Occurrences(html, "<link"), Occurrences(html, SharedStyleLink));
  }
  EXPECT_TRUE(std::filesystem::is_regular_file(TextbookDir.parent_path() / "style.css"));
}

}  // namespace
}  // namespace trivek
