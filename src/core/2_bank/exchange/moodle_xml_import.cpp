// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/2_bank/exchange/moodle_xml_import.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "core/2_bank/exchange/xml_tree.h"

namespace trivek {

namespace {

TextFormat FormatOf(const XmlElement& element, TextFormat fallback) {
  const std::string format = element.Attribute("format");
  if (format == "html") return TextFormat::Html;
  if (format == "plain_text") return TextFormat::Plain;
  if (format == "markdown") return TextFormat::Markdown;
  if (format == "moodle_auto_format") return TextFormat::Auto;
  return fallback;
}

// The <text> of an element such as <questiontext format="html"><text>...</text></questiontext>.
ImportedText TextOf(const XmlElement* element, TextFormat fallback) {
  ImportedText text;
  if (element == nullptr) return text;
  text.Format = FormatOf(*element, fallback);
  text.Line = element->Line;
  if (const XmlElement* inner = element->Child("text")) text.Utf8 = inner->Text;
  return text;
}

bool HasContent(const XmlElement* element) {
  if (element == nullptr) return false;
  if (!element->Children.empty()) return true;
  return element->Text.find_first_not_of(" \t\r\n") != std::string::npos;
}

// Older platform versions put a question's picture in <image> and <image_base64> beside its
// text, and wrote an empty <image/> where there was none.
bool HasFiles(const XmlElement* element) {
  return element != nullptr &&
         (element->Child("file") != nullptr || HasContent(element->Child("image")) ||
          HasContent(element->Child("image_base64")));
}

QuestionKind KindOf(const std::string& type) {
  if (type == "multichoice") return QuestionKind::MultipleChoice;
  if (type == "truefalse") return QuestionKind::TrueFalse;
  if (type == "shortanswer") return QuestionKind::ShortAnswer;
  if (type == "numerical") return QuestionKind::Numeric;
  if (type == "matching") return QuestionKind::Matching;
  if (type == "essay") return QuestionKind::Essay;
  if (type == "description") return QuestionKind::Description;
  return QuestionKind::Other;
}

std::string Trimmed(std::string text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

ImportedQuestion ReadMultipleChoice(const XmlElement& xml, ImportedQuestion question) {
  const XmlElement* questionText = xml.Child("questiontext");
  question.Text = TextOf(questionText, TextFormat::Html);
  if (questionText == nullptr) question.Unreadable = "у вопроса нет <questiontext>";
  question.Explanation = TextOf(xml.Child("generalfeedback"), TextFormat::Html);
  if (const XmlElement* single = xml.Child("single")) {
    const std::string value = Trimmed(single->Text);
    question.SingleAnswer = value != "false" && value != "0";
  }
  question.HasFiles =
      HasFiles(&xml) || HasFiles(questionText) || HasFiles(xml.Child("generalfeedback"));
  for (const XmlElement* xmlAnswer : xml.ChildrenNamed("answer")) {
    ImportedAnswer answer;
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

ImportedEntry ReadQuestion(const XmlElement& xml) {
  ImportedEntry entry;
  entry.Line = xml.Line;
  const std::string type = xml.Attribute("type");
  if (type == "category") {
    entry.IsCategory = true;
    if (const XmlElement* category = xml.Child("category")) {
      if (const XmlElement* text = category->Child("text")) {
        entry.CategoryPath = Trimmed(text->Text);
      } else {
        entry.CategoryPath = Trimmed(category->Text);
      }
    }
    return entry;
  }
  ImportedQuestion question;
  question.Line = xml.Line;
  question.Kind = KindOf(type);
  question.KindName = type;
  if (question.Kind == QuestionKind::MultipleChoice) {
    question = ReadMultipleChoice(xml, std::move(question));
  } else {
    question.Text = TextOf(xml.Child("questiontext"), TextFormat::Html);
  }
  entry.Question = std::move(question);
  return entry;
}

// Reads the questions of a <quiz> as the document goes by: each <question> of the root is kept
// as a tree of its own until it closes, read, and let go, so that no tree of the whole file is
// ever held.
class QuestionCollector : public XmlHandler {
 public:
  void Open(XmlElement element) override {
    ++depth_;
    if (depth_ == 1) {
      quiz_ = element.Name == "quiz";
      return;
    }
    if (open_.empty()) {
      if (depth_ != 2 || !quiz_ || element.Name != "question") return;
      question_ = std::make_unique<XmlElement>(std::move(element));
      open_.push_back(question_.get());
      return;
    }
    auto child = std::make_unique<XmlElement>(std::move(element));
    XmlElement* raw = child.get();
    open_.back()->Children.push_back(std::move(child));
    open_.push_back(raw);
  }

  void Text(std::string_view text) override {
    if (!open_.empty()) open_.back()->Text.append(text);
  }

  void Close() override {
    --depth_;
    if (open_.empty()) return;
    open_.pop_back();
    if (!open_.empty()) return;
    entries_.push_back(ReadQuestion(*question_));
    question_.reset();
  }

  std::vector<ImportedEntry> TakeEntries() { return std::move(entries_); }

 private:
  int depth_ = 0;
  bool quiz_ = false;
  std::unique_ptr<XmlElement> question_;  // the question being read
  std::vector<XmlElement*> open_;         // its open elements, itself first
  std::vector<ImportedEntry> entries_;
};

}  // namespace

ImportedFile ReadMoodleXml(std::string_view utf8, const XmlParser& parser) {
  ImportedFile file;
  QuestionCollector questions;
  const XmlDocument document = parser.Stream(utf8, questions);
  if (!document.Error.empty()) {
    file.Unreadable = "XML не прочитан: " + document.Error;
    file.UnreadableLine = document.ErrorLine;
    return file;
  }
  if (document.Root->Name == "moodle_backup" || document.Root->Name == "question_categories") {
    file.Unreadable = "это часть резервной копии курса (<" + document.Root->Name +
                      ">), а не экспорт вопросов: выгрузите вопросы из банка вопросов платформы "
                      "(«Банк вопросов» → «Экспорт», формат Moodle XML)";
    file.UnreadableLine = document.Root->Line;
    return file;
  }
  if (document.Root->Name != "quiz") {
    file.Unreadable =
        "это не тест Moodle XML: корневой элемент <" + document.Root->Name + ">, а не <quiz>";
    file.UnreadableLine = document.Root->Line;
    return file;
  }
  file.Entries = questions.TakeEntries();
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
