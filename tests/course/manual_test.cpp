// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped user manual: every page it links to is there, and it covers what a user meets.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "read_file.h"

namespace trivek {
namespace {

const std::filesystem::path ManualDir = std::filesystem::path(TRIVEK_SOURCE_DIR) / "data/manual";

// The targets of the page's links, without their #fragments.
std::set<std::string> LinkTargets(const std::string& html) {
  std::set<std::string> targets;
  const std::string mark = "href=\"";
  for (std::size_t at = html.find(mark); at != std::string::npos; at = html.find(mark, at)) {
    at += mark.size();
    const std::size_t end = html.find('"', at);
    if (end == std::string::npos) break;
    const std::string target = html.substr(at, end - at);
    targets.insert(target.substr(0, target.find('#')));
  }
  return targets;
}

TEST(Manual, EveryLinkLeadsToAPageOfTheManual) {
  ASSERT_TRUE(std::filesystem::is_regular_file(ManualDir / "index.html"));
  std::set<std::string> reached{"index.html"};
  std::set<std::string> pending{"index.html"};
  while (!pending.empty()) {
    const std::string page = *pending.begin();
    pending.erase(pending.begin());
    const std::string html = ReadFile(ManualDir / page);
    ASSERT_FALSE(html.empty()) << page;
    for (const std::string& target : LinkTargets(html)) {
      if (target.empty()) continue;  // a link inside the page
      EXPECT_EQ(target.find(':'), std::string::npos) << page << " leaves the manual: " << target;
      if (!std::filesystem::is_regular_file(ManualDir / target)) {
        ADD_FAILURE() << page << " links to the missing " << target;
      } else if (reached.insert(target).second) {
        pending.insert(target);
      }
    }
  }
  // No page stands apart from the contents.
  for (const auto& entry : std::filesystem::directory_iterator(ManualDir)) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() == ".html") {
      EXPECT_TRUE(reached.count(name)) << name;
    }
  }
}

TEST(Manual, NamesEveryMenuCommand) {
  std::string all;
  for (const auto& entry : std::filesystem::directory_iterator(ManualDir)) {
    all += ReadFile(entry.path());
  }
  for (const char* caption :
       {"Регистрация...", "Преподаватель...", "Изменение пароля...", "Учебник", "Вопросы...",
        "Результаты...", "Очистить", "Настройка", "Руководство", "О программе", "Выход",
        "Error of help file run", "TRIVEK_DOC_DIR", "TRIVEK_VIEWER_COMMAND"}) {
    EXPECT_NE(all.find(caption), std::string::npos) << caption;
  }
}

}  // namespace
}  // namespace trivek
