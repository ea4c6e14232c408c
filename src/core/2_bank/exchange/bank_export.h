// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/2_bank/gift.h"

namespace trivek {

// A bank's course for a learning platform (UTF-8). Question texts lose the "N. " the bank put
// before them; the platform numbers its questions itself.

// Aiken: one line per question and alternative, "ANSWER:" naming the right one. The bank keeps
// the right alternative first and the program puts it at a random place each time it shows the
// question; the file puts it at a place of its own for each question (from its text, so the same
// bank gives the same file), the wrong ones in their order, so that a reader sees no pattern and
// the file reads back to the same bank. Aiken has no topics and no explanations, and a line
// break in a text becomes a blank: `notes` gets one line for each text so changed.
std::string WriteAiken(const GiftCourse& course, std::vector<std::string>* notes = nullptr);

// The 0-based place of the right alternative among the four that WriteAiken gives a question.
std::size_t AikenRightPlace(const CourseQuestion& question);

// Moodle XML: a category question per topic, then its multichoice questions (single answer,
// shuffled by the platform), the explanation as general feedback, texts as plain text.
std::string WriteMoodleXml(const GiftCourse& course);

// Whether Moodle XML holds every text of the course as it is: XML has no place for control
// characters but the tab and the line end (a carriage return reads back as a line end), and
// WriteMoodleXml writes a blank for each.
bool MoodleXmlKeepsEveryText(const GiftCourse& course);

}  // namespace trivek
