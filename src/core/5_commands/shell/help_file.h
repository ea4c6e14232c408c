// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace trivek {

// The application help file ("SYSHELP.LBH"), a UTF-8 text of pages, one per help context:
//   - before the first page, lines that begin with "#" are comments and blank lines are
//     skipped; "@title TEXT" names the help (the viewer's window title);
//   - "@page N TITLE" starts the page of help context N (a whole number, 1 and up);
//   - the lines after it, up to the next "@page" line or the end, are the page's body (HTML).
//     A link to "context:N" leads to the page of context N.
struct HelpPage {
  int Context = 0;
  std::string Title;
  std::string Body;
};

struct HelpDocument {
  std::string Title;
  std::vector<HelpPage> Pages;  // in file order
  int ErrorLine = 0;            // 0 when the file is sound
  std::string Error;
};

// Reads a help file; a broken file gives ErrorLine and Error and no pages.
HelpDocument ParseHelpFile(std::string_view text);

// The page of `context`; null when the file has none.
const HelpPage* FindHelpPage(const HelpDocument& help, int context);

}  // namespace trivek
