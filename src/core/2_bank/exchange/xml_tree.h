// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace trivek {

// An XML document as the import reads it: elements, attributes and text, made by a parser
// outside the core (a well-kept library behind XmlParser).
struct XmlElement {
  std::string Name;
  std::vector<std::pair<std::string, std::string>> Attributes;
  std::vector<std::unique_ptr<XmlElement>> Children;
  std::string Text;  // the element's own text and CDATA, references decoded
  int Line = 0;

  const XmlElement* Child(std::string_view name) const;
  std::vector<const XmlElement*> ChildrenNamed(std::string_view name) const;
  std::string Attribute(std::string_view name) const;  // "" when absent
};

struct XmlDocument {
  std::unique_ptr<XmlElement> Root;
  std::string Error;  // in Russian; "" when the document was read whole
  int ErrorLine = 0;
};

// Elements nest at most this deep; deeper is an error, so no input can exhaust the stack.
inline constexpr int MaxXmlDepth = 64;
// And a document has at most this many elements, so that none can take all the memory.
inline constexpr int MaxXmlElements = 2000000;

// What a reader that keeps no tree is told as the document goes by: each element as it opens
// (its name, attributes and line; no children or text yet), its text as it comes, in pieces,
// and its end. Nothing more comes after an error.
class XmlHandler {
 public:
  virtual ~XmlHandler() = default;
  virtual void Open(XmlElement element) = 0;
  virtual void Text(std::string_view text) = 0;
  virtual void Close() = 0;
};

// Reads a whole XML document. A quiz file needs no DTD and no entity of its own: a parser
// refuses both (so that no file reaches outside itself or expands without bound), keeps the
// line of every element, and names an undefined reference ("&uarr;") with its line.
class XmlParser {
 public:
  virtual ~XmlParser() = default;
  // `utf8` is the document in UTF-8, whatever its declaration says: the caller has already
  // read it in the encoding it declares.
  virtual XmlDocument Read(std::string_view utf8) const = 0;
  // The same reading told to `handler` instead of kept: the result has the error Read gives,
  // and a Root of the root element's name and line alone (none after an error).
  virtual XmlDocument Stream(std::string_view utf8, XmlHandler& handler) const = 0;
};

}  // namespace trivek
