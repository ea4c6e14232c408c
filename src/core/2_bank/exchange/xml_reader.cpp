// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/2_bank/exchange/xml_reader.h"

#include <cstdlib>

#include "core/1_base/utf8.h"

namespace trivek {

const XmlElement* XmlElement::Child(std::string_view name) const {
  for (const auto& child : Children) {
    if (child->Name == name) return child.get();
  }
  return nullptr;
}

std::vector<const XmlElement*> XmlElement::ChildrenNamed(std::string_view name) const {
  std::vector<const XmlElement*> found;
  for (const auto& child : Children) {
    if (child->Name == name) found.push_back(child.get());
  }
  return found;
}

std::string XmlElement::Attribute(std::string_view name) const {
  for (const auto& [key, value] : Attributes) {
    if (key == name) return value;
  }
  return "";
}

namespace {

bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-' || c == '.' || c == ':' || static_cast<unsigned char>(c) >= 0x80;
}

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

class XmlParser {
 public:
  explicit XmlParser(std::string_view text) : text_(text) {}

  XmlDocument Parse() {
    XmlDocument document;
    if (text_.starts_with("\xEF\xBB\xBF")) Advance(3);
    if (!Prolog()) return Fail(document);
    if (AtEnd() || text_[pos_] != '<') {
      error_ = "нет корневого элемента";
      return Fail(document);
    }
    document.Root = std::make_unique<XmlElement>();
    if (!Element(*document.Root, 1)) return Fail(document);
    SkipMisc();
    if (!AtEnd()) {
      error_ = "текст после корневого элемента";
      return Fail(document);
    }
    return document;
  }

 private:
  XmlDocument Fail(XmlDocument& document) {
    document.Root.reset();
    document.Error = error_.empty() ? "файл оборван" : error_;
    document.ErrorLine = line_;
    return std::move(document);
  }

  bool AtEnd() const { return pos_ >= text_.size(); }
  bool LookingAt(std::string_view what) const { return text_.substr(pos_).starts_with(what); }

  void Advance(std::size_t count) {
    for (std::size_t k = 0; k < count && pos_ < text_.size(); ++k) {
      if (text_[pos_] == '\n') ++line_;
      ++pos_;
    }
  }

  bool SkipPast(std::string_view end) {
    const std::size_t at = text_.find(end, pos_);
    if (at == std::string_view::npos) {
      Advance(text_.size() - pos_);
      return false;
    }
    Advance(at + end.size() - pos_);
    return true;
  }

  void SkipSpace() {
    while (!AtEnd() && IsSpace(text_[pos_])) Advance(1);
  }

  // Comments, processing instructions and blanks between elements.
  bool SkipMisc() {
    for (;;) {
      SkipSpace();
      if (LookingAt("<!--")) {
        if (!SkipPast("-->")) return false;
      } else if (LookingAt("<?")) {
        if (!SkipPast("?>")) return false;
      } else {
        return true;
      }
    }
  }

  bool Prolog() {
    if (!SkipMisc()) return false;
    if (LookingAt("<!DOCTYPE")) {
      // An internal subset may declare entities; they are not expanded, only skipped.
      int depth = 0;
      while (!AtEnd()) {
        const char c = text_[pos_];
        Advance(1);
        if (c == '[') ++depth;
        if (c == ']') --depth;
        if (c == '>' && depth <= 0) break;
      }
      if (!SkipMisc()) return false;
    }
    return true;
  }

  bool Name(std::string& name) {
    const std::size_t start = pos_;
    while (!AtEnd() && IsNameChar(text_[pos_])) Advance(1);
    name = std::string(text_.substr(start, pos_ - start));
    if (name.empty()) error_ = "ожидалось имя элемента или атрибута";
    return !name.empty();
  }

  // Appends text up to `stop` (not included) with its entities decoded.
  bool Characters(std::string& out, char stop) {
    while (!AtEnd() && text_[pos_] != stop) {
      if (text_[pos_] == '&') {
        if (!Entity(out)) return false;
        continue;
      }
      out += text_[pos_];
      Advance(1);
    }
    return true;
  }

  bool Entity(std::string& out) {
    const std::size_t semicolon = text_.find(';', pos_);
    if (semicolon == std::string_view::npos || semicolon - pos_ > 12) {
      error_ = "знак & без ссылки на символ (пишется &amp;)";
      return false;
    }
    const std::string_view body = text_.substr(pos_ + 1, semicolon - pos_ - 1);
    constexpr std::pair<std::string_view, char> Predefined[] = {
        {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& [name, c] : Predefined) {
      if (body == name) {
        out += c;
        Advance(semicolon + 1 - pos_);
        return true;
      }
    }
    if (body.size() >= 2 && body[0] == '#') {
      const bool hex = body[1] == 'x';
      const std::string digits(body.substr(hex ? 2 : 1));
      if (!digits.empty() && digits.find_first_not_of(hex ? "0123456789abcdefABCDEF"
                                                          : "0123456789") == std::string::npos) {
        const unsigned long code = std::strtoul(digits.c_str(), nullptr, hex ? 16 : 10);
        const bool valid = code != 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
        AppendUtf8(out, valid ? static_cast<char32_t>(code) : char32_t{0xFFFD});
        Advance(semicolon + 1 - pos_);
        return true;
      }
    }
    error_ = "неизвестная ссылка на символ &" + std::string(body) + ";";
    return false;
  }

  bool Attributes(XmlElement& element) {
    for (;;) {
      SkipSpace();
      if (AtEnd()) return false;
      if (text_[pos_] == '>' || LookingAt("/>")) return true;
      std::string name;
      if (!Name(name)) return false;
      SkipSpace();
      if (AtEnd() || text_[pos_] != '=') {
        error_ = "у атрибута " + name + " нет значения";
        return false;
      }
      Advance(1);
      SkipSpace();
      if (AtEnd() || (text_[pos_] != '"' && text_[pos_] != '\'')) {
        error_ = "значение атрибута " + name + " не в кавычках";
        return false;
      }
      const char quote = text_[pos_];
      Advance(1);
      std::string value;
      if (!Characters(value, quote) || AtEnd()) return false;
      Advance(1);
      element.Attributes.emplace_back(std::move(name), std::move(value));
    }
  }

  // The element at '<', its content and its end tag.
  bool Element(XmlElement& element, int depth) {
    if (!WithinLimits(depth)) return false;
    element.Line = line_;
    Advance(1);
    if (!Name(element.Name) || !Attributes(element)) return false;
    if (LookingAt("/>")) {
      Advance(2);
      return true;
    }
    Advance(1);  // '>'
    return Content(element, depth);
  }

  // One more element at `depth` keeps to MaxXmlDepth and MaxXmlElements.
  bool WithinLimits(int depth) {
    if (depth > MaxXmlDepth) {
      error_ = "элементы вложены глубже " + std::to_string(MaxXmlDepth) + " уровней";
      return false;
    }
    if (++elements_ > MaxXmlElements) {
      error_ = "больше " + std::to_string(MaxXmlElements) + " элементов";
      return false;
    }
    return true;
  }

  // What an element holds after its start tag, to its end tag and past it.
  bool Content(XmlElement& element, int depth) {
    for (;;) {
      if (AtEnd()) {
        error_ = "элемент <" + element.Name + "> не закрыт";
        return false;
      }
      if (LookingAt("</")) return EndTag(element);
      if (LookingAt("<!--")) {
        if (!SkipPast("-->")) return false;
      } else if (LookingAt("<![CDATA[")) {
        if (!CData(element.Text)) return false;
      } else if (LookingAt("<?")) {
        if (!SkipPast("?>")) return false;
      } else if (text_[pos_] == '<') {
        auto child = std::make_unique<XmlElement>();
        if (!Element(*child, depth + 1)) return false;
        element.Children.push_back(std::move(child));
      } else if (!Characters(element.Text, '<')) {
        return false;
      }
    }
  }

  // The end tag at "</", which must close `element`.
  bool EndTag(const XmlElement& element) {
    Advance(2);
    std::string name;
    if (!Name(name)) return false;
    SkipSpace();
    if (name != element.Name || AtEnd() || text_[pos_] != '>') {
      error_ = "</" + name + "> закрывает <" + element.Name + ">";
      return false;
    }
    Advance(1);
    return true;
  }

  // A CDATA section at "<![CDATA[", its text appended as it stands.
  bool CData(std::string& out) {
    Advance(9);
    const std::size_t end = text_.find("]]>", pos_);
    if (end == std::string_view::npos) {
      error_ = "раздел CDATA не закрыт";
      return false;
    }
    out += text_.substr(pos_, end - pos_);
    Advance(end + 3 - pos_);
    return true;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  int line_ = 1;
  int elements_ = 0;
  std::string error_;
};

}  // namespace

XmlDocument ReadXml(std::string_view utf8) {
  return XmlParser(utf8).Parse();
}

}  // namespace trivek
