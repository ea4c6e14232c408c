// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

#include "core/2_bank/exchange/xml_tree.h"

namespace trivek {

// XML read by expat: no DTD, no entity of the file's own, no external entity; the elements'
// lines kept; every error in Russian at its line.
class ExpatXmlParser : public XmlParser {
 public:
  // The document goes to expat `chunk` bytes at a time.
  explicit ExpatXmlParser(std::size_t chunk = 64 * 1024) : chunk_(chunk) {}
  XmlDocument Read(std::string_view utf8) const override;
  XmlDocument Stream(std::string_view utf8, XmlHandler& handler) const override;

 private:
  std::size_t chunk_;
};

}  // namespace trivek
