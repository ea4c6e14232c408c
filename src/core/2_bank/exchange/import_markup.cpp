// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/2_bank/exchange/import_markup.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <iterator>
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

// Whether the text holds one of the bytes: a search for each, where find_first_of would
// search its set once for every byte.
template <typename... Bytes>
bool HoldsAnyOf(std::string_view text, Bytes... bytes) {
  return ((text.find(bytes) != std::string_view::npos) || ...);
}

// Tags that end a line of text where they stand: the line break and the block elements.
constexpr std::string_view BreakingTags[] = {
    "br",     "p",        "div",    "li",      "tr",      "h1",         "h2",         "h3",
    "h4",     "h5",       "h6",     "ul",      "ol",      "table",      "blockquote", "pre",
    "hr",     "dl",       "dt",     "dd",      "center",  "caption",    "section",    "article",
    "header", "footer",   "nav",    "aside",   "figure",  "figcaption", "address",    "main",
    "form",   "fieldset", "legend", "details", "summary", "menu"};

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

struct CharacterReference {
  std::string_view Name;  // without ";"
  std::string_view Utf8;
  bool WithoutSemicolon;  // an old name a browser reads also without ";" ("&copy 2024")
};

constexpr CharacterReference References[] = {
#include "core/2_bank/exchange/html_entities.inc"
};

// What browsers show for the references of 0x80 to 0x9F: the Windows-1252 characters that
// editors wrote as numbers ("&#150;" for a dash).
constexpr char32_t Windows1252High[32] = {
    0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x8D,   0x017D, 0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};

bool IsAsciiAlphanumeric(char c) {
  return IsAsciiLetter(c) || (c >= '0' && c <= '9');
}

// A referenced character as it stands in a text the bank keeps: the spaces of typesetting as a
// blank, characters that show nothing (soft hyphen, zero-width marks) left out.
void AppendShown(std::string& out, char32_t code) {
  switch (code) {
    case 0x00A0:
    case 0x2002:
    case 0x2003:
    case 0x2004:
    case 0x2005:
    case 0x2006:
    case 0x2007:
    case 0x2008:
    case 0x2009:
    case 0x200A:
    case 0x202F:
    case 0x205F:
      out += ' ';
      return;
    case 0x00AD:
    case 0x200B:
    case 0x200C:
    case 0x200D:
    case 0x200E:
    case 0x200F:
    case 0x2060:
    case 0xFEFF:
      return;
    default:
      AppendUtf8(out, code);
  }
}

void AppendShown(std::string& out, std::string_view utf8) {
  for (std::size_t pos = 0; pos < utf8.size();) {
    const Utf8Char next = DecodeUtf8At(utf8, pos);
    AppendShown(out, next.Code);
    pos += next.Size;
  }
}

// A numeric reference "&#1046;", "&#x416;" at text[amp]; its length, 0 when none is there.
std::size_t ReadNumericReference(std::string_view text, std::size_t amp, bool html,
                                 std::string& out) {
  std::size_t k = amp + 2;
  const bool hex = k < text.size() && (text[k] == 'x' || text[k] == 'X');
  if (hex) ++k;
  const std::size_t digitsStart = k;
  unsigned long code = 0;
  while (k < text.size() && (hex ? std::isxdigit(static_cast<unsigned char>(text[k]))
                                 : std::isdigit(static_cast<unsigned char>(text[k])))) {
    const char c = text[k];
    const unsigned digit = c <= '9' ? unsigned(c - '0') : unsigned((c | 0x20) - 'a' + 10);
    code = std::min(code * (hex ? 16 : 10) + digit, 0x110000ul);
    ++k;
  }
  if (k == digitsStart) return 0;
  const bool semicolon = k < text.size() && text[k] == ';';
  if (!semicolon && !html) return 0;
  if (code >= 0x80 && code <= 0x9F) code = Windows1252High[code - 0x80];
  if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
  AppendShown(out, static_cast<char32_t>(code));
  return k - amp + (semicolon ? 1 : 0);
}

// Decodes the reference at text[amp] ('&') as a browser does; returns its length, 0 when none is
// there. Outside HTML proper (a platform's default format) only names with ";" count.
std::size_t ReadEntity(std::string_view text, std::size_t amp, bool html, std::string& out) {
  if (amp + 1 < text.size() && text[amp + 1] == '#') {
    return ReadNumericReference(text, amp, html, out);
  }
  std::size_t k = amp + 1;
  while (k < text.size() && k - amp <= 40 && IsAsciiAlphanumeric(text[k])) ++k;
  const std::string_view name = text.substr(amp + 1, k - amp - 1);
  if (name.empty()) return 0;
  const bool semicolon = k < text.size() && text[k] == ';';
  const auto* end = std::end(References);
  if (semicolon) {
    const auto* found = std::lower_bound(std::begin(References), end, name,
                                         [](const CharacterReference& reference,
                                            std::string_view key) { return reference.Name < key; });
    if (found != end && found->Name == name) {
      AppendShown(out, found->Utf8);
      return name.size() + 2;
    }
  }
  if (!html) return 0;
  // The longest old name that starts the run: "&notit;" reads as "¬it;".
  for (std::size_t length = std::min<std::size_t>(name.size(), 6); length >= 2; --length) {
    const std::string_view prefix = name.substr(0, length);
    const auto* found = std::lower_bound(std::begin(References), end, prefix,
                                         [](const CharacterReference& reference,
                                            std::string_view key) { return reference.Name < key; });
    if (found != end && found->Name == prefix && found->WithoutSemicolon) {
      AppendShown(out, found->Utf8);
      return length + 1;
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
  out.reserve(text.size());
  bool blank = false, lineEnd = false;
  for (std::size_t k = 0; k < text.size(); ++k) {
    const char c = text[k];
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
    // The run of characters up to the next blank goes as it is.
    std::size_t end = k + 1;
    while (end < text.size() && text[end] != TagLineEnd && !IsBlank(text[end])) ++end;
    out.append(text, k, end - k);
    k = end - 1;
  }
  return out;
}

// Whether CollapseBlanks gives the text back as it is: no blank but single spaces between
// other characters, as most texts are.
bool CollapsedAlready(std::string_view text) {
  if (!text.empty() && (text.front() == ' ' || text.back() == ' ')) return false;
  // Which bytes are blanks of any kind, looked up for every byte.
  static constexpr auto blank = [] {
    std::array<bool, 256> table{};
    for (const char c : {' ', '\t', '\r', '\n', '\f', TagLineEnd}) table[static_cast<unsigned char>(c)] = true;
    return table;
  }();
  bool space = false;
  for (const char c : text) {
    if (!blank[static_cast<unsigned char>(c)]) {
      space = false;
      continue;
    }
    if (c != ' ' || space) return false;
    space = true;
  }
  return true;
}

// The length of the markup at in[k], a comment, a tag or an entity, or 0 when there is none. A
// tag that ends a line leaves TagLineEnd in `raw`, an entity the character it stands for.
std::size_t MarkupAt(std::string_view in, std::size_t k, bool html, bool entities, std::string& raw,
                     ScanState& state) {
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
  if (in[k] == '&' && entities) return ReadEntity(in, k, html, raw);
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
  // Without a place where markup could start the text is its own raw form.
  const bool noMarkup = in.find('<') == std::string_view::npos &&
                        in.find('&') == std::string_view::npos &&
                        in.find(TagLineEnd) == std::string_view::npos;
  if (noMarkup) raw = in;
  raw.reserve(in.size());
  for (std::size_t k = noMarkup ? in.size() : 0; k < in.size();) {
    if (const std::size_t length = MarkupAt(in, k, html, entities, raw, state); length != 0) {
      k += length;
      plain.MarkupRemoved = true;
      continue;
    }
    // Up to the next place markup may start, the text is taken as it is.
    std::size_t end = k + 1;
    while (end < in.size() && in[end] != '<' && in[end] != '&' && in[end] != TagLineEnd) ++end;
    if (in[k] == TagLineEnd) {
      raw += ' ';
      ++k;
    }
    raw.append(in, k, end - k);
    k = end;
  }
  plain.Utf8 = CollapsedAlready(raw) ? std::move(raw) : CollapseBlanks(raw, html);
  return plain;
}

bool RefersToFiles(std::string_view utf8) {
  // Every mark of a file begins with one of these.
  if (!HoldsAnyOf(utf8, '<', '@')) return false;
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
  // Every mark of a table or a formula begins with one of these.
  if (!HoldsAnyOf(utf8, '<', '\\', '$')) return "";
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
