// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/2_bank/exchange/bank_export.h"

#include <algorithm>
#include <cstdint>

#include "core/1_base/cp1251.h"

namespace trivek {

namespace {

// The question text without the "N. " the bank put before it.
std::string WithoutOrdinal(const std::string& text, std::size_t ordinal) {
  const std::string prefix = std::to_string(ordinal) + ". ";
  return text.starts_with(prefix) ? text.substr(prefix.size()) : text;
}

std::string OneLine(const std::string& cp1251) {
  std::string line = Cp1251ToUtf8(cp1251);
  for (char& c : line) {
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  }
  return line;
}

std::string XmlEscaped(const std::string& cp1251) {
  std::string out;
  for (char c : Cp1251ToUtf8(cp1251)) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        // XML has no place for control characters other than line ends and tabs.
        out += static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\t' ? ' ' : c;
    }
  }
  return out;
}

// Platforms show a category's name as HTML, and import reads it so: the title's own "<", ">"
// and "&" are written as HTML's entities (and those again as XML's), so that a title such as
// "<big>" comes back as it was rather than as markup.
std::string CategoryPath(const std::string& title) {
  std::string html;
  for (char c : title) {
    html += c == '&'   ? std::string("&amp;")
            : c == '<' ? std::string("&lt;")
            : c == '>' ? std::string("&gt;")
                       : std::string(1, c);
  }
  std::string path = "$course$/top/";
  for (char c : XmlEscaped(html)) path += c == '/' ? std::string("//") : std::string(1, c);
  return path;
}

std::string TextElement(const char* name, const std::string& cp1251, const char* indent) {
  return std::string(indent) + "<" + name + " format=\"plain_text\">\n" + indent + "  <text>" +
         XmlEscaped(cp1251) + "</text>\n" + indent + "</" + name + ">\n";
}

std::string Answer(const char* fraction, const std::string& cp1251) {
  return "    <answer fraction=\"" + std::string(fraction) + "\" format=\"plain_text\">\n" +
         "      <text>" + XmlEscaped(cp1251) + "</text>\n" +
         "      <feedback format=\"plain_text\">\n        <text></text>\n      </feedback>\n" +
         "    </answer>\n";
}

}  // namespace

std::size_t AikenRightPlace(const CourseQuestion& question) {
  // FNV-1a of the question's text: a place that depends on nothing but the question.
  std::uint32_t hash = 2166136261u;
  for (const char c : question.Text.Text) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return hash % 4;
}

std::string WriteAiken(const GiftCourse& course, std::vector<std::string>* notes) {
  std::string out;
  for (const auto& topic : course.Topics) {
    for (std::size_t k = 0; k < topic.Questions.size(); ++k) {
      const auto& question = topic.Questions[k];
      std::vector<std::string> texts = {WithoutOrdinal(question.Text.Text, k + 1)};
      std::vector<std::string> alternatives;
      for (const auto& wrong : question.Wrong) alternatives.push_back(wrong.Text);
      const std::size_t right = std::min(AikenRightPlace(question), alternatives.size());
      if (!question.Right.empty()) {
        alternatives.insert(alternatives.begin() + static_cast<std::ptrdiff_t>(right),
                            question.Right.front().Text);
      }
      texts.insert(texts.end(), alternatives.begin(), alternatives.end());
      bool joined = false;
      for (std::size_t t = 0; t < texts.size(); ++t) {
        joined = joined || texts[t].find_first_of("\n\r\t") != std::string::npos;
        if (t > 0) out += std::string(1, static_cast<char>('A' + t - 1)) + ") ";
        out += OneLine(texts[t]) + "\n";
      }
      out += "ANSWER: " + std::string(1, static_cast<char>('A' + right)) + "\n\n";
      if (joined && notes != nullptr) {
        notes->push_back("тема «" + Cp1251ToUtf8(topic.Title.Text) + "», вопрос " +
                         std::to_string(k + 1) +
                         ": переносы строк записаны пробелами (в Aiken текст — одна строка)");
      }
    }
  }
  return out;
}

bool MoodleXmlKeepsEveryText(const GiftCourse& course) {
  auto fits = [](const SourceText& text) {
    return std::none_of(text.Text.begin(), text.Text.end(), [](char c) {
      return static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\t';
    });
  };
  for (const auto& topic : course.Topics) {
    if (!fits(topic.Title)) return false;
    for (const auto& question : topic.Questions) {
      if (!fits(question.Text) || !fits(question.Explanation) ||
          !std::all_of(question.Right.begin(), question.Right.end(), fits) ||
          !std::all_of(question.Wrong.begin(), question.Wrong.end(), fits)) {
        return false;
      }
    }
  }
  return true;
}

std::string WriteMoodleXml(const GiftCourse& course) {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n";
  for (const auto& topic : course.Topics) {
    out += "  <question type=\"category\">\n    <category>\n      <text>" +
           CategoryPath(topic.Title.Text) + "</text>\n    </category>\n  </question>\n";
    for (std::size_t k = 0; k < topic.Questions.size(); ++k) {
      const auto& question = topic.Questions[k];
      out += "  <question type=\"multichoice\">\n";
      out += "    <name>\n      <text>" + XmlEscaped(topic.Title.Text) + " " +
             std::to_string(k + 1) + "</text>\n    </name>\n";
      out += TextElement("questiontext", WithoutOrdinal(question.Text.Text, k + 1), "    ");
      out += TextElement("generalfeedback", question.Explanation.Text, "    ");
      out +=
          "    <defaultgrade>1</defaultgrade>\n    <penalty>0</penalty>\n"
          "    <hidden>0</hidden>\n    <single>true</single>\n"
          "    <shuffleanswers>true</shuffleanswers>\n    <answernumbering>abc</answernumbering>\n";
      for (const auto& right : question.Right) out += Answer("100", right.Text);
      for (const auto& wrong : question.Wrong) out += Answer("0", wrong.Text);
      out += "  </question>\n";
    }
  }
  return out + "</quiz>\n";
}

}  // namespace trivek
