// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/2_bank/exchange/moodle_xml_import.h"

#include <cstdlib>

#include "core/2_bank/exchange/xml_reader.h"

namespace trivek {

namespace {

TTextFormat FormatOf(const TXmlElement& element, TTextFormat fallback) {
  const std::string format = element.Attribute("format");
  if (format == "html") return TTextFormat::Html;
  if (format == "plain_text") return TTextFormat::Plain;
  if (format == "markdown") return TTextFormat::Markdown;
  if (format == "moodle_auto_format") return TTextFormat::Auto;
  return fallback;
}

// The <text> of an element such as <questiontext format="html"><text>...</text></questiontext>.
TImportedText TextOf(const TXmlElement* element, TTextFormat fallback) {
  TImportedText text;
  if (element == nullptr) return text;
  text.Format = FormatOf(*element, fallback);
  text.Line = element->Line;
  if (const TXmlElement* inner = element->Child("text")) text.Utf8 = inner->Text;
  return text;
}

bool HasFiles(const TXmlElement* element) {
  return element != nullptr &&
         (element->Child("file") != nullptr || element->Child("image") != nullptr ||
          element->Child("image_base64") != nullptr);
}

TQuestionKind KindOf(const std::string& type) {
  if (type == "multichoice") return TQuestionKind::MultipleChoice;
  if (type == "truefalse") return TQuestionKind::TrueFalse;
  if (type == "shortanswer") return TQuestionKind::ShortAnswer;
  if (type == "numerical") return TQuestionKind::Numeric;
  if (type == "matching") return TQuestionKind::Matching;
  if (type == "essay") return TQuestionKind::Essay;
  if (type == "description") return TQuestionKind::Description;
  return TQuestionKind::Other;
}

std::string Trimmed(std::string text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

TImportedQuestion ReadMultipleChoice(const TXmlElement& xml, TImportedQuestion question) {
  const TXmlElement* questionText = xml.Child("questiontext");
  question.Text = TextOf(questionText, TTextFormat::Html);
  if (questionText == nullptr) question.Unreadable = "у вопроса нет <questiontext>";
  question.Explanation = TextOf(xml.Child("generalfeedback"), TTextFormat::Html);
  if (const TXmlElement* single = xml.Child("single")) {
    const std::string value = Trimmed(single->Text);
    question.SingleAnswer = value != "false" && value != "0";
  }
  question.HasFiles = HasFiles(questionText) || HasFiles(xml.Child("generalfeedback"));
  for (const TXmlElement* xmlAnswer : xml.ChildrenNamed("answer")) {
    TImportedAnswer answer;
    answer.Text = TextOf(xmlAnswer, question.Text.Format);
    answer.Text.Line = xmlAnswer->Line;
    const std::string fraction = xmlAnswer->Attribute("fraction");
    char* end = nullptr;
    answer.Percent = std::strtod(fraction.c_str(), &end);
    if (fraction.empty() || end == fraction.c_str() || *end != '\0') {
      question.Unreadable = "у ответа нет числа fraction";
    }
    answer.Feedback = TextOf(xmlAnswer->Child("feedback"), answer.Text.Format);
    question.HasFiles = question.HasFiles || HasFiles(xmlAnswer);
    question.Answers.push_back(std::move(answer));
  }
  return question;
}

TImportedEntry ReadQuestion(const TXmlElement& xml) {
  TImportedEntry entry;
  entry.Line = xml.Line;
  const std::string type = xml.Attribute("type");
  if (type == "category") {
    entry.IsCategory = true;
    if (const TXmlElement* category = xml.Child("category")) {
      if (const TXmlElement* text = category->Child("text")) {
        entry.CategoryPath = Trimmed(text->Text);
      } else {
        entry.CategoryPath = Trimmed(category->Text);
      }
    }
    return entry;
  }
  TImportedQuestion question;
  question.Line = xml.Line;
  question.Kind = KindOf(type);
  question.KindName = type.empty() ? "без типа" : type;
  if (question.Kind == TQuestionKind::MultipleChoice) {
    question = ReadMultipleChoice(xml, std::move(question));
  } else {
    question.Text = TextOf(xml.Child("questiontext"), TTextFormat::Html);
  }
  entry.Question = std::move(question);
  return entry;
}

}  // namespace

TImportedFile ReadMoodleXml(std::string_view utf8) {
  TImportedFile file;
  const TXmlDocument document = ReadXml(utf8);
  if (!document.Error.empty()) {
    file.Unreadable = "XML не прочитан: " + document.Error;
    file.UnreadableLine = document.ErrorLine;
    return file;
  }
  if (document.Root->Name != "quiz") {
    file.Unreadable =
        "это не тест Moodle XML: корневой элемент <" + document.Root->Name + ">, а не <quiz>";
    file.UnreadableLine = document.Root->Line;
    return file;
  }
  for (const TXmlElement* question : document.Root->ChildrenNamed("question")) {
    file.Entries.push_back(ReadQuestion(*question));
  }
  return file;
}

bool LooksLikeXml(std::string_view utf8) {
  if (utf8.starts_with("\xEF\xBB\xBF")) utf8.remove_prefix(3);
  const std::size_t first = utf8.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return false;
  utf8.remove_prefix(first);
  return utf8.starts_with("<?xml") || utf8.starts_with("<quiz") || utf8.starts_with("<!--");
}

std::string XmlDeclaredEncoding(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  if (!bytes.starts_with("<?xml")) return "";
  const std::string_view declaration = bytes.substr(0, bytes.find("?>"));
  const std::size_t at = declaration.find("encoding");
  if (at == std::string_view::npos) return "";
  const std::size_t quote = declaration.find_first_of("\"'", at);
  if (quote == std::string_view::npos) return "";
  const std::size_t end = declaration.find(declaration[quote], quote + 1);
  if (end == std::string_view::npos) return "";
  std::string name(declaration.substr(quote + 1, end - quote - 1));
  for (char& c : name) c = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
  return name;
}

}  // namespace trivek
