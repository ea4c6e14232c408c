// SPDX-License-Identifier: GPL-3.0-or-later
// The documents that describe the course say how many topics and chapters it has: the number
// the built bank holds. A course grown or cut without its documents fails here.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/2_bank/bank_reader.h"
#include "read_file.h"

namespace trivek {
namespace {

const std::filesystem::path SourceDir = TRIVEK_SOURCE_DIR;

// Words split at ASCII blanks and signs (UTF-8 letters stay inside words), ASCII lower-cased.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words(1);
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80 || std::isalnum(byte)) {
      words.back() += static_cast<char>(std::tolower(byte));
    } else if (!words.back().empty()) {
      words.emplace_back();
    }
  }
  if (words.back().empty()) words.pop_back();
  return words;
}

// A count as these documents write one: digits or a word.
int CountOf(const std::string& word) {
  static const std::map<std::string, int> Named = {
      {"ten", 10},        {"eleven", 11},       {"twelve", 12},        {"thirteen", 13},
      {"fourteen", 14},   {"fifteen", 15},      {"sixteen", 16},       {"seventeen", 17},
      {"eighteen", 18},   {"nineteen", 19},     {"twenty", 20},        {"десять", 10},
      {"десяти", 10},     {"одиннадцать", 11},  {"одиннадцати", 11},   {"двенадцать", 12},
      {"двенадцати", 12}, {"тринадцать", 13},   {"тринадцати", 13},    {"четырнадцать", 14},
      {"четырнадцати", 14}, {"пятнадцать", 15}, {"пятнадцати", 15},    {"шестнадцать", 16},
      {"шестнадцати", 16}, {"семнадцать", 17},  {"семнадцати", 17},    {"восемнадцать", 18},
      {"восемнадцати", 18}, {"девятнадцать", 19}, {"девятнадцати", 19}, {"двадцать", 20},
      {"двадцати", 20}};
  if (!word.empty() && std::all_of(word.begin(), word.end(), ::isdigit) && word.size() < 4) {
    return std::stoi(word);
  }
  const auto named = Named.find(word);
  return named == Named.end() ? -1 : named->second;
}

struct Mention {
  std::string What;  // "19 topics"
  int Count;
};

// Every "N topics" / "N chapters" / "N тем" / "N глав" that counts the course, leaving out the
// bank's limits ("at most 19 topics", "1 to 19 topics", "не больше 19 тем").
std::vector<Mention> CourseCounts(const std::string& text) {
  static const std::vector<std::string> Nouns = {"topics", "chapters", "тем", "темы",
                                                 "глав",   "главы",    "главами"};
  static const std::vector<std::string> Limits = {"most", "to", "до", "более", "больше",
                                                  "максимум"};
  const std::vector<std::string> words = Words(text);
  std::vector<Mention> mentions;
  for (std::size_t k = 0; k + 1 < words.size(); ++k) {
    if (std::find(Nouns.begin(), Nouns.end(), words[k + 1]) == Nouns.end()) continue;
    const int count = CountOf(words[k]);
    if (count < 0) continue;
    if (k > 0 && std::find(Limits.begin(), Limits.end(), words[k - 1]) != Limits.end()) continue;
    mentions.push_back({words[k] + " " + words[k + 1], count});
  }
  return mentions;
}

TEST(CourseDocuments, NameTheCoursesRealNumberOfTopics) {
  const int topics = ReadBankHeaders(TRIVEK_DEMO_BANK).Count();
  ASSERT_GT(topics, 0);
  int chapters = 0;
  for (const auto& entry : std::filesystem::directory_iterator(SourceDir / "data/textbook")) {
    if (entry.path().filename().string().starts_with("chapter")) ++chapters;
  }
  EXPECT_EQ(chapters, topics) << "a chapter of the textbook for every topic";

  // Each document set must name the count somewhere, and every count it names must hold.
  const std::map<std::string, std::vector<std::filesystem::path>> documents = {
      {"the manual", {SourceDir / "data/manual"}},
      {"man trivek", {SourceDir / "man/trivek.1"}},
      {"man trivek in Russian", {SourceDir / "man/ru/trivek.1"}},
      {"the other man pages",
       {SourceDir / "man/trivek-bank.1", SourceDir / "man/trivek-viewer.1",
        SourceDir / "man/ru/trivek-bank.1", SourceDir / "man/ru/trivek-viewer.1"}},
      {"the metainfo", {SourceDir / "data/io.github.trivek.Trivek.metainfo.xml.in"}},
      {"the package description", {SourceDir / "packaging/Package.cmake"}},
      {"the changelog", {SourceDir / "CHANGELOG.md"}}};
  const std::vector<std::string> mayBeSilent = {"the other man pages"};
  for (const auto& [name, paths] : documents) {
    std::vector<std::filesystem::path> files;
    for (const auto& path : paths) {
      if (std::filesystem::is_directory(path)) {
        for (const auto& entry : std::filesystem::directory_iterator(path)) {
          files.push_back(entry.path());
        }
      } else {
        files.push_back(path);
      }
    }
    int named = 0;
    for (const auto& file : files) {
      ASSERT_TRUE(std::filesystem::is_regular_file(file)) << file;
      for (const Mention& mention : CourseCounts(ReadFile(file))) {
        ++named;
        EXPECT_EQ(mention.Count, topics)
            << file.filename() << " says \"" << mention.What << "\"; the course has " << topics;
      }
    }
    if (std::find(mayBeSilent.begin(), mayBeSilent.end(), name) == mayBeSilent.end()) {
      EXPECT_GT(named, 0) << name << " does not say how many topics the course has";
    }
  }
}

TEST(CourseDocuments, CountsAreFoundAndLimitsLeftOut) {
  struct Case {
    const char* Text;
    std::vector<int> Counts;
  };
  const std::vector<Case> cases = {
      {"its course of twelve topics with a textbook", {12}},
      {"В комплект входят курс из двенадцати тем, учебник из 19 глав", {12, 19}},
      {"A bank holds at most 19 topics of at most 20 questions", {}},
      {"topics of a bank | 1 to 19\n topics", {}},
      {".B 19\ntopics", {19}},
      {"В базе не больше 19 тем", {}},
  };
  for (const Case& c : cases) {
    std::vector<int> counts;
    for (const Mention& mention : CourseCounts(c.Text)) counts.push_back(mention.Count);
    EXPECT_EQ(counts, c.Counts) << c.Text;
  }
}

}  // namespace
}  // namespace trivek
