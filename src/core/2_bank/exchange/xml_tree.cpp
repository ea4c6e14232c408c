// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/2_bank/exchange/xml_tree.h"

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

}  // namespace trivek
