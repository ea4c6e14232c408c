// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "core/2_bank/gift.h"

namespace trivek {

// A bank's course for a learning platform (UTF-8). Question texts lose the "N. " the bank put
// before them; the platform numbers its questions itself.

// Aiken: one line per question and alternative, the right one first, "ANSWER: A". Aiken has no
// topics and no explanations, and a line break in a text becomes a blank.
std::string WriteAiken(const GiftCourse& course);

// Moodle XML: a category question per topic, then its multichoice questions (single answer,
// shuffled by the platform), the explanation as general feedback, texts as plain text.
std::string WriteMoodleXml(const GiftCourse& course);

// Whether Moodle XML holds every text of the course as it is: XML has no place for control
// characters but the tab and the line end (a carriage return reads back as a line end), and
// WriteMoodleXml writes a blank for each.
bool MoodleXmlKeepsEveryText(const GiftCourse& course);

}  // namespace trivek
