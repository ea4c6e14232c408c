// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/2_bank/exchange/xml_tree.h"

namespace trivek {

// XML read by expat: no DTD, no entity of the file's own, no external entity; the elements'
// lines kept; every error in Russian at its line.
class ExpatXmlParser : public XmlParser {
 public:
  XmlDocument Read(std::string_view utf8) const override;
};

}  // namespace trivek
