// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/5_commands/shell/help_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "read_file.h"

namespace trivek {
namespace {

TEST(ParseHelpFile, ReadsTitleAndPagesInOrder) {
  const HelpDocument help = ParseHelpFile(
      "# a comment\n"
      "\n"
      "@title Справка\r\n"
      "@page 2 Вторая\n"
      "<p>two</p>\n"
      "# not a comment inside a page\n"
      "@page 1\n"
      "<p>one</p>\r\n"
      "@pages are text\n");
  ASSERT_EQ(help.ErrorLine, 0) << help.Error;
  EXPECT_EQ(help.Title, "Справка");
  ASSERT_EQ(help.Pages.size(), 2u);
  EXPECT_EQ(help.Pages[0].Context, 2);
  EXPECT_EQ(help.Pages[0].Title, "Вторая");
  EXPECT_EQ(help.Pages[0].Body, "<p>two</p>\n# not a comment inside a page\n");
  EXPECT_EQ(help.Pages[1].Context, 1);
  EXPECT_EQ(help.Pages[1].Title, "");
  EXPECT_EQ(help.Pages[1].Body, "<p>one</p>\n@pages are text\n");
  EXPECT_EQ(FindHelpPage(help, 1), &help.Pages[1]);
  EXPECT_EQ(FindHelpPage(help, 3), nullptr);
  EXPECT_EQ(FindHelpPage(help, 0), nullptr);
}

TEST(ParseHelpFile, EmptyFileHasNoPages) {
  const HelpDocument help = ParseHelpFile("");
  EXPECT_EQ(help.ErrorLine, 0);
  EXPECT_TRUE(help.Pages.empty());
}

TEST(ParseHelpFile, NamesTheLineOfABreak) {
  struct CommandLineCase {
    const char* Text;
    int Line;
  };
  const CommandLineCase cases[] = {
      {"@page\n", 1},
      {"@page x Title\n", 1},
      {"@page 0 Title\n", 1},
      {"@page -1\n", 1},
      {"@page 1a\n", 1},
      {"@page 99999999999999999999\n", 1},
      {"@page 1 A\ntext\n@page 1 B\n", 3},
      {"# comment\nstray text\n@page 1\n", 2},
      {"@titles\n", 1},
  };
  for (const CommandLineCase& c : cases) {
    const HelpDocument help = ParseHelpFile(c.Text);
    EXPECT_EQ(help.ErrorLine, c.Line) << c.Text;
    EXPECT_FALSE(help.Error.empty()) << c.Text;
    EXPECT_TRUE(help.Pages.empty()) << c.Text;
  }
}

// The shipped help file explains every control of the options dialog (context 1) and every
// column, row and mark of the results table (context 2).
TEST(ShippedHelpFile, ExplainsBothDialogs) {
  const std::string text = ReadFile(std::filesystem::path(TRIVEK_SOURCE_DIR) / "data/SYSHELP.LBH");
  ASSERT_FALSE(text.empty());
  const HelpDocument help = ParseHelpFile(text);
  ASSERT_EQ(help.ErrorLine, 0) << help.Error;
  const HelpPage* options = FindHelpPage(help, 1);
  const HelpPage* results = FindHelpPage(help, 2);
  ASSERT_NE(options, nullptr);
  ASSERT_NE(results, nullptr);
  for (const char* caption :
       {"Режим обучения", "Обучение в группе", "Индивидуальное", "Режим контроля", "Тренажер",
        "Итоговый контроль", "Списки обучаемых", "По алфавиту", "По убыванию баллов",
        "Звуковой сигнал", "Показывать баллы", "Сохранить изменения", "Время на ответ, мин.",
        "Число вопросов", "OK", "Отмена"}) {
    EXPECT_NE(options->Body.find(caption), std::string::npos) << caption;
  }
  for (const char* caption : {"Номер темы", "Всего вопросов", "Средний балл", "Ответ верен",
                              "Ответ неверен", "ИТОГО", "БЛИЦ-ОПРОС", "<b>T</b>", "<b>T+</b>",
                              "<b>K</b>", "<b>K+</b>", "Детальные результаты", "OK", "Отмена"}) {
    EXPECT_NE(results->Body.find(caption), std::string::npos) << caption;
  }
}

}  // namespace
}  // namespace trivek
