// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace trivek {

// The little of XML a quiz file needs: elements, attributes, text and CDATA, comments,
// the declaration and a DOCTYPE skipped, the predefined and numeric entities.
struct XmlElement {
  std::string Name;
  std::vector<std::pair<std::string, std::string>> Attributes;
  std::vector<std::unique_ptr<XmlElement>> Children;
  std::string Text;  // the element's own text and CDATA, entities decoded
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

XmlDocument ReadXml(std::string_view utf8);

}  // namespace trivek
