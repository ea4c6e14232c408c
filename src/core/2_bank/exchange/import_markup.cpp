// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/2_bank/exchange/import_markup.h"

#include <cctype>
#include <cstdlib>
#include <utility>

#include "core/1_base/utf8.h"

namespace trivek {

namespace {

bool IsAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string LowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = Lower(c);
  return out;
}

// Tags that end a line of text where they stand.
constexpr std::string_view BreakingTags[] = {"br", "p",  "div", "li", "tr", "h1", "h2",
                                             "h3", "h4", "h5",  "h6", "ul", "ol", "table"};

// Tags platforms write into texts that are not HTML documents.
constexpr std::string_view KnownTags[] = {
    "p",        "br",    "b",    "i",          "u",      "em",     "strong", "span",    "div",
    "h1",       "h2",    "h3",   "h4",         "h5",     "h6",     "ul",     "ol",      "li",
    "table",    "tr",    "td",   "th",         "img",    "a",      "sub",    "sup",     "font",
    "pre",      "code",  "hr",   "audio",      "video",  "tbody",  "thead",  "center",  "s",
    "strike",   "small", "big",  "blockquote", "source", "object", "embed",  "iframe",  "tt",
    "kbd",      "abbr",  "cite", "q",          "del",    "ins",    "mark",   "caption", "col",
    "colgroup", "tfoot", "dl",   "dt",         "dd",     "nobr",   "wbr",    "label"};

struct Tag {
  std::size_t End = 0;  // one past '>'
  std::string Name;     // lower case, without '/'
};

// What a scan of one text has found missing from some place to its end: once a search for
// "-->" or ">" has failed, every later one would fail too, and is not run again, so that a text
// of a thousand unclosed "<!--" takes no longer to read than its length.
struct ScanState {
  bool NoCommentEnd = false;
  bool NoTagEnd = false;
};

// The tag at text[open] ('<'), or a tag with End 0 when none is there.
Tag ReadTag(std::string_view text, std::size_t open, bool anyName, ScanState& state) {
  Tag tag;
  std::size_t k = open + 1;
  if (k < text.size() && text[k] == '/') ++k;
  const std::size_t nameStart = k;
  while (k < text.size() &&
         (IsAsciiLetter(text[k]) ||
          (k > nameStart && std::isdigit(static_cast<unsigned char>(text[k]))))) {
    ++k;
  }
  if (k == nameStart) return tag;
  const std::string name = LowerAscii(text.substr(nameStart, k - nameStart));
  if (k < text.size() && text[k] != '>' && text[k] != '/' && text[k] != ' ' && text[k] != '\t' &&
      text[k] != '\n') {
    return tag;
  }
  if (!anyName) {
    bool known = false;
    for (const std::string_view candidate : KnownTags) known = known || candidate == name;
    if (!known) return tag;
  }
  const std::size_t close = state.NoTagEnd ? std::string_view::npos : text.find('>', k);
  if (close == std::string_view::npos) {
    state.NoTagEnd = true;
    return tag;
  }
  tag.End = close + 1;
  tag.Name = name;
  return tag;
}

struct CharacterEntity {
  std::string_view Name;
  char32_t Code;
};

constexpr CharacterEntity Entities[] = {
    {"amp", '&'},       {"lt", '<'},       {"gt", '>'},        {"quot", '"'},
    {"apos", '\''},     {"nbsp", ' '},     {"laquo", 0x00AB},  {"raquo", 0x00BB},
    {"mdash", 0x2014},  {"ndash", 0x2013}, {"hellip", 0x2026}, {"copy", 0x00A9},
    {"reg", 0x00AE},    {"deg", 0x00B0},   {"plusmn", 0x00B1}, {"times", 0x00D7},
    {"minus", 0x2212},  {"lsquo", 0x2018}, {"rsquo", 0x2019},  {"ldquo", 0x201C},
    {"rdquo", 0x201D},  {"bdquo", 0x201E}, {"euro", 0x20AC},   {"numero", 0x2116},
    {"middot", 0x00B7}, {"bull", 0x2022},  {"sect", 0x00A7},   {"shy", 0x00AD},
    {"thinsp", ' '},    {"ensp", ' '},     {"emsp", ' '},      {"trade", 0x2122},
};

// Decodes the entity at text[amp] ('&'); returns its length, 0 when none is there.
std::size_t ReadEntity(std::string_view text, std::size_t amp, std::string& out) {
  // The longest name a reference has, so that a run of "&" is not searched to its end each time.
  constexpr std::size_t LongestReference = 40;
  const std::size_t semicolon = text.substr(0, amp + LongestReference).find(';', amp + 1);
  if (semicolon == std::string_view::npos || semicolon - amp > 12) return 0;
  const std::string_view body = text.substr(amp + 1, semicolon - amp - 1);
  if (body.size() >= 2 && body[0] == '#') {
    const bool hex = body[1] == 'x' || body[1] == 'X';
    const std::string digits(body.substr(hex ? 2 : 1));
    if (digits.empty() || digits.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "0123456789") !=
                              std::string::npos) {
      return 0;
    }
    const unsigned long code = std::strtoul(digits.c_str(), nullptr, hex ? 16 : 10);
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      AppendUtf8(out, 0xFFFD);
    } else {
      AppendUtf8(out, static_cast<char32_t>(code));
    }
    return semicolon - amp + 1;
  }
  for (const CharacterEntity& entity : Entities) {
    if (entity.Name == body) {
      AppendUtf8(out, entity.Code);
      return semicolon - amp + 1;
    }
  }
  return 0;
}

bool IsBreaking(const std::string& name) {
  for (const std::string_view tag : BreakingTags) {
    if (tag == name) return true;
  }
  return false;
}

// A line end made from a tag, until the blanks are collapsed; the text's own byte of that value
// becomes a blank.
constexpr char TagLineEnd = '\x01';

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

// Collapses runs of blanks into one and keeps one line end where several stood, without blanks
// around it; trims the whole.
std::string CollapseBlanks(std::string_view text, bool htmlBlanks) {
  std::string out;
  bool blank = false, lineEnd = false;
  for (char c : text) {
    if (c == TagLineEnd) {
      lineEnd = true;
      continue;
    }
    if (c == '\n' && !htmlBlanks) {
      lineEnd = true;
      continue;
    }
    if (IsBlank(c)) {
      blank = true;
      continue;
    }
    if (!out.empty()) {
      if (lineEnd) {
        out += '\n';
      } else if (blank) {
        out += ' ';
      }
    }
    blank = lineEnd = false;
    out += c;
  }
  return out;
}

// The length of the markup at in[k], a comment, a tag or an entity, or 0 when there is none. A
// tag that ends a line leaves TagLineEnd in `raw`, an entity the character it stands for.
std::size_t MarkupAt(std::string_view in, std::size_t k, bool html, bool entities,
                     std::string& raw, ScanState& state) {
  if (in.substr(k, 4) == "<!--") {
    const std::size_t end = state.NoCommentEnd ? std::string_view::npos : in.find("-->", k + 4);
    if (end != std::string_view::npos) return end + 3 - k;
    state.NoCommentEnd = true;
    if (html) return in.size() - k;  // an unclosed comment hides the rest, as in a browser
  }
  if (in[k] == '<') {
    const Tag tag = ReadTag(in, k, html, state);
    if (tag.End != 0) {
      if (IsBreaking(tag.Name)) raw += TagLineEnd;
      return tag.End - k;
    }
  }
  if (in[k] == '&' && entities) return ReadEntity(in, k, raw);
  return 0;
}

// Whether `lower` holds the tag `name` ("<table", followed by no letter).
bool HasTag(std::string_view lower, std::string_view name) {
  for (std::size_t at = lower.find(name); at != std::string_view::npos;
       at = lower.find(name, at + 1)) {
    const std::size_t after = at + name.size();
    if (after == lower.size() || !IsAsciiLetter(lower[after])) return true;
  }
  return false;
}

}  // namespace

StrippedText ToPlainText(const ImportedText& text) {
  const std::string_view in = text.Utf8;
  const bool html = text.Format == TextFormat::Html;
  const bool entities = html || text.Format == TextFormat::Auto;
  StrippedText plain;
  std::string raw;
  ScanState state;
  for (std::size_t k = 0; k < in.size();) {
    if (const std::size_t length = MarkupAt(in, k, html, entities, raw, state); length != 0) {
      k += length;
      plain.MarkupRemoved = true;
      continue;
    }
    raw += in[k] == TagLineEnd ? ' ' : in[k];
    ++k;
  }
  plain.Utf8 = CollapseBlanks(raw, html);
  return plain;
}

bool RefersToFiles(std::string_view utf8) {
  const std::string lower = LowerAscii(utf8);
  if (lower.find("@@pluginfile@@") != std::string::npos) return true;
  for (const std::string_view tag :
       {"<img", "<audio", "<video", "<object", "<embed", "<iframe", "<source"}) {
    const std::size_t at = lower.find(tag);
    if (at == std::string::npos) continue;
    const std::size_t after = at + tag.size();
    if (after == lower.size() || !IsAsciiLetter(lower[after])) return true;
  }
  return false;
}

std::string TableOrFormula(std::string_view utf8) {
  const std::string lower = LowerAscii(utf8);
  if (HasTag(lower, "<table")) return "таблица";
  if (HasTag(lower, "<math")) return "формула";
  for (const auto& [open, close] : {std::pair<std::string_view, std::string_view>{"\\(", "\\)"},
                                    {"\\[", "\\]"},
                                    {"$$", "$$"}}) {
    const std::size_t at = utf8.find(open);
    if (at != std::string_view::npos &&
        utf8.find(close, at + open.size()) != std::string_view::npos) {
      return "формула";
    }
  }
  return "";
}

}  // namespace trivek
