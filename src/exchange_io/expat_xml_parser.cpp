// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange_io/expat_xml_parser.h"

#include <expat.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace trivek {

namespace {

class TreeBuilder {
 public:
  explicit TreeBuilder(std::string_view utf8) : utf8_(utf8) {
    // The document is UTF-8 whatever its declaration says: the caller decoded it.
    parser_ = XML_ParserCreate("UTF-8");
    XML_SetUserData(parser_, this);
    XML_SetElementHandler(parser_, &TreeBuilder::Start, &TreeBuilder::End);
    XML_SetCharacterDataHandler(parser_, &TreeBuilder::Characters);
    XML_SetStartDoctypeDeclHandler(parser_, &TreeBuilder::Doctype);
    XML_SetEntityDeclHandler(parser_, &TreeBuilder::EntityDeclaration);
    XML_SetExternalEntityRefHandler(parser_, &TreeBuilder::ExternalEntity);
    XML_SetParamEntityParsing(parser_, XML_PARAM_ENTITY_PARSING_NEVER);
  }
  ~TreeBuilder() { XML_ParserFree(parser_); }
  TreeBuilder(const TreeBuilder&) = delete;
  TreeBuilder& operator=(const TreeBuilder&) = delete;

  XmlDocument Build() {
    if (parser_ == nullptr) {
      document_.Error = "не хватает памяти для разбора XML";
      return std::move(document_);
    }
    if (utf8_.size() > static_cast<std::size_t>(INT_MAX)) {
      document_.Error = "файл слишком велик для XML";
      return std::move(document_);
    }
    const XML_Status status =
        XML_Parse(parser_, utf8_.data(), static_cast<int>(utf8_.size()), XML_TRUE);
    if (status != XML_STATUS_OK && document_.Error.empty())
      Fail(Described(XML_GetErrorCode(parser_)));
    if (!document_.Error.empty()) document_.Root.reset();
    return std::move(document_);
  }

 private:
  static TreeBuilder& Of(void* data) { return *static_cast<TreeBuilder*>(data); }

  int Line() const { return static_cast<int>(XML_GetCurrentLineNumber(parser_)); }

  void Fail(std::string what) {
    if (!document_.Error.empty()) return;
    document_.Error = std::move(what);
    document_.ErrorLine = Line();
    XML_StopParser(parser_, XML_FALSE);
  }

  static void XMLCALL Start(void* data, const XML_Char* name, const XML_Char** attributes) {
    TreeBuilder& self = Of(data);
    if (!self.document_.Error.empty()) return;
    if (static_cast<int>(self.open_.size()) == MaxXmlDepth) {
      return self.Fail("элементы вложены глубже " + std::to_string(MaxXmlDepth));
    }
    if (++self.elements_ > MaxXmlElements) {
      return self.Fail("больше " + std::to_string(MaxXmlElements) + " элементов");
    }
    auto element = std::make_unique<XmlElement>();
    element->Name = name;
    element->Line = self.Line();
    for (const XML_Char** a = attributes; a[0] != nullptr; a += 2) {
      element->Attributes.emplace_back(a[0], a[1]);
    }
    XmlElement* raw = element.get();
    if (self.open_.empty()) {
      self.document_.Root = std::move(element);
    } else {
      self.open_.back()->Children.push_back(std::move(element));
    }
    self.open_.push_back(raw);
  }

  static void XMLCALL End(void* data, const XML_Char*) {
    TreeBuilder& self = Of(data);
    if (!self.open_.empty()) self.open_.pop_back();
  }

  static void XMLCALL Characters(void* data, const XML_Char* text, int length) {
    TreeBuilder& self = Of(data);
    if (!self.open_.empty()) self.open_.back()->Text.append(text, static_cast<std::size_t>(length));
  }

  static void XMLCALL Doctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
    Of(data).Fail(
        "в файле есть объявление <!DOCTYPE>: тест Moodle XML обходится без него, а DTD и "
        "сущности файла не читаются (они могут ссылаться на другие файлы или разрастаться без "
        "предела)");
  }

  static void XMLCALL EntityDeclaration(void* data, const XML_Char*, int, const XML_Char*, int,
                                        const XML_Char*, const XML_Char*, const XML_Char*,
                                        const XML_Char*) {
    Of(data).Fail("в файле объявлена сущность (<!ENTITY>): они не читаются");
  }

  static int XMLCALL ExternalEntity(XML_Parser parser, const XML_Char*, const XML_Char*,
                                    const XML_Char*, const XML_Char*) {
    Of(XML_GetUserData(parser)).Fail("ссылка на внешнюю сущность: другие файлы не читаются");
    return XML_STATUS_ERROR;
  }

  // The reference at the parser's position, "&uarr;", or "" when there is none.
  std::string ReferenceAtError() const {
    const XML_Index at = XML_GetCurrentByteIndex(parser_);
    if (at < 0 || static_cast<std::size_t>(at) >= utf8_.size() || utf8_[at] != '&') return "";
    const std::string_view rest = utf8_.substr(static_cast<std::size_t>(at), 64);
    const std::size_t semicolon = rest.find(';');
    return semicolon == std::string_view::npos ? "" : std::string(rest.substr(0, semicolon + 1));
  }

  std::string Described(XML_Error code) const {
    switch (code) {
      case XML_ERROR_NO_ELEMENTS:
        if (!open_.empty()) return "элемент <" + open_.back()->Name + "> не закрыт";
        return document_.Root ? "документ оборван" : "нет корневого элемента";
      case XML_ERROR_TAG_MISMATCH:
        return open_.empty()
                   ? "закрывающий тег без открытого элемента"
                   : "закрывающий тег не закрывает открытый элемент <" + open_.back()->Name + ">";
      case XML_ERROR_UNDEFINED_ENTITY: {
        const std::string reference = ReferenceAtError();
        return "неизвестная ссылка " + (reference.empty() ? std::string("на символ") : reference) +
               ": в XML известны только &amp; &lt; &gt; &quot; &apos; и числовые &#...; (в "
               "HTML-тексте её пишут как &amp;" +
               (reference.empty() ? std::string("...") : reference.substr(1)) + ")";
      }
      case XML_ERROR_UNCLOSED_CDATA_SECTION:
        return "раздел CDATA не закрыт";
      case XML_ERROR_JUNK_AFTER_DOC_ELEMENT:
        return "текст или элемент после корневого элемента";
      case XML_ERROR_DUPLICATE_ATTRIBUTE:
        return "атрибут повторяется";
      case XML_ERROR_UNCLOSED_TOKEN:
        return "разметка не закрыта до конца файла";
      case XML_ERROR_INVALID_TOKEN:
        return "недопустимый знак разметки (значение атрибута не в кавычках, < или & в тексте "
               "без &lt; и &amp;)";
      case XML_ERROR_BAD_CHAR_REF:
        return "ссылка на символ, которого нет в XML";
      case XML_ERROR_PARTIAL_CHAR:
        return "оборванный символ UTF-8";
      case XML_ERROR_MISPLACED_XML_PI:
        return "объявление <?xml ...?> не в начале файла";
      case XML_ERROR_SYNTAX:
        return "синтаксическая ошибка XML";
      default:
        return std::string("ошибка XML (") + XML_ErrorString(code) + ")";
    }
  }

  std::string_view utf8_;
  XML_Parser parser_ = nullptr;
  XmlDocument document_;
  std::vector<XmlElement*> open_;
  int elements_ = 0;
};

}  // namespace

XmlDocument ExpatXmlParser::Read(std::string_view utf8) const {
  return TreeBuilder(utf8).Build();
}

}  // namespace trivek
