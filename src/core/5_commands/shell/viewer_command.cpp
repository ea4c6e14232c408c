// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/5_commands/shell/viewer_command.h"

#include <cstring>

#include "install_settings.h"

namespace trivek {

namespace {

// Character 15 (1-based) carries the document selector.
constexpr std::size_t SelectorPosition = 15;

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

}  // namespace

void BuildViewerCommand(char* buffer, std::uint8_t selector) {
  static_assert(sizeof(install::ViewerTable) == ViewerCommandLength);
  char line[ViewerCommandLength + 1];
  for (std::size_t i = 1; i <= ViewerCommandLength; ++i) {
    unsigned value = install::ViewerTable[i - 1] + static_cast<unsigned>(i);
    if (i == SelectorPosition) value += selector;
    line[i - 1] = static_cast<char>(value % 256);
  }
  line[ViewerCommandLength] = '\0';
  std::memcpy(buffer, line, sizeof line);
}

std::vector<std::string> SplitCommandLine(std::string_view line) {
  std::vector<std::string> words;
  std::size_t pos = 0;
  while (true) {
    while (pos < line.size() && IsBlank(line[pos])) ++pos;
    if (pos == line.size()) break;
    std::string word;
    bool quoted = false;
    for (; pos < line.size() && (quoted || !IsBlank(line[pos])); ++pos) {
      if (line[pos] == '"') {
        quoted = !quoted;
      } else {
        word += line[pos];
      }
    }
    words.push_back(std::move(word));
  }
  return words;
}

std::string QuoteCommandWord(std::string_view word) {
  std::string bare;
  for (char c : word) {
    if (c != '"') bare += c;
  }
  const bool needsQuotes = bare.empty() || bare.find_first_of(" \t") != std::string::npos;
  return needsQuotes ? '"' + bare + '"' : bare;
}

}  // namespace trivek
