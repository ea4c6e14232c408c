// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/5_commands/shell/help_file.h"

#include <charconv>
#include <stdexcept>

namespace trivek {

namespace {

constexpr std::string_view PageMark = "@page";
constexpr std::string_view TitleMark = "@title";

struct HelpSyntaxError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// Whether `line` is the directive `mark`, and the rest of it after the mark.
bool IsDirective(std::string_view line, std::string_view mark, std::string_view& rest) {
  if (!line.starts_with(mark)) return false;
  rest = line.substr(mark.size());
  if (!rest.empty() && rest[0] != ' ' && rest[0] != '\t' && rest[0] != '\r') return false;
  rest = Trim(rest);
  return true;
}

HelpPage ReadPageLine(std::string_view rest, const HelpDocument& help) {
  const std::size_t blank = rest.find_first_of(" \t");
  const std::string_view number = rest.substr(0, blank);
  HelpPage page;
  const auto [end, error] =
      std::from_chars(number.data(), number.data() + number.size(), page.Context);
  if (number.empty() || error != std::errc() || end != number.data() + number.size() ||
      page.Context < 1) {
    throw HelpSyntaxError("@page needs a help context of 1 and up, not \"" + std::string(number) +
                          "\"");
  }
  if (FindHelpPage(help, page.Context)) {
    throw HelpSyntaxError("a second page for help context " + std::string(number));
  }
  if (blank != std::string_view::npos) page.Title = std::string(Trim(rest.substr(blank)));
  return page;
}

void ReadHeaderLine(std::string_view line, HelpDocument& help) {
  std::string_view rest;
  const std::string_view trimmed = Trim(line);
  if (trimmed.empty() || trimmed.starts_with('#')) return;
  if (IsDirective(trimmed, TitleMark, rest)) {
    help.Title = std::string(rest);
    return;
  }
  throw HelpSyntaxError("text before the first @page");
}

}  // namespace

HelpDocument ParseHelpFile(std::string_view text) {
  HelpDocument help;
  int number = 0;
  try {
    while (!text.empty()) {
      const std::size_t newline = text.find('\n');
      std::string_view line = text.substr(0, newline);
      text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
      ++number;
      if (line.ends_with('\r')) line.remove_suffix(1);
      std::string_view rest;
      if (IsDirective(line, PageMark, rest)) {
        help.Pages.push_back(ReadPageLine(rest, help));
      } else if (help.Pages.empty()) {
        ReadHeaderLine(line, help);
      } else {
        std::string& body = help.Pages.back().Body;
        body.append(line);
        body += '\n';
      }
    }
  } catch (const HelpSyntaxError& error) {
    help.Pages.clear();
    help.ErrorLine = number;
    help.Error = error.what();
  }
  return help;
}

const HelpPage* FindHelpPage(const HelpDocument& help, int context) {
  for (const HelpPage& page : help.Pages) {
    if (page.Context == context) return &page;
  }
  return nullptr;
}

}  // namespace trivek
