// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange_io/expat_xml_parser.h"

#include <expat.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace trivek {

namespace {

// Reads a document through expat and tells `handler` what it finds.
class StreamReader {
 public:
  StreamReader(std::string_view utf8, XmlHandler& handler, std::size_t chunk)
      : utf8_(utf8), handler_(handler), chunk_(std::max<std::size_t>(chunk, 1)) {
    // The document is UTF-8 whatever its declaration says: the caller decoded it.
    parser_ = XML_ParserCreate("UTF-8");
    XML_SetUserData(parser_, this);
    XML_SetElementHandler(parser_, &StreamReader::Start, &StreamReader::End);
    XML_SetCharacterDataHandler(parser_, &StreamReader::Characters);
    XML_SetStartDoctypeDeclHandler(parser_, &StreamReader::Doctype);
    XML_SetEntityDeclHandler(parser_, &StreamReader::EntityDeclaration);
    XML_SetExternalEntityRefHandler(parser_, &StreamReader::ExternalEntity);
    XML_SetParamEntityParsing(parser_, XML_PARAM_ENTITY_PARSING_NEVER);
  }
  ~StreamReader() { XML_ParserFree(parser_); }
  StreamReader(const StreamReader&) = delete;
  StreamReader& operator=(const StreamReader&) = delete;

  XmlDocument Run() {
    if (parser_ == nullptr) {
      document_.Error = "не хватает памяти для разбора XML";
      return std::move(document_);
    }
    if (utf8_.size() > static_cast<std::size_t>(INT_MAX)) {
      document_.Error = "файл слишком велик для XML";
      return std::move(document_);
    }
    // Fed in pieces: expat copies what it is given into a buffer of its own, which would
    // otherwise hold the whole file a second time. Where a piece ends does not matter to it.
    XML_Status status = XML_STATUS_OK;
    for (std::size_t at = 0;;) {
      const std::size_t size = std::min(chunk_, utf8_.size() - at);
      const bool last = at + size == utf8_.size();
      status = XML_Parse(parser_, utf8_.data() + at, static_cast<int>(size), last);
      at += size;
      if (last || status != XML_STATUS_OK) break;
    }
    if (status != XML_STATUS_OK && document_.Error.empty())
      Fail(Described(XML_GetErrorCode(parser_)));
    if (!document_.Error.empty()) document_.Root.reset();
    return std::move(document_);
  }

 private:
  static StreamReader& Of(void* data) { return *static_cast<StreamReader*>(data); }

  int Line() const { return static_cast<int>(XML_GetCurrentLineNumber(parser_)); }

  void Fail(std::string what) {
    if (!document_.Error.empty()) return;
    document_.Error = std::move(what);
    document_.ErrorLine = Line();
    XML_StopParser(parser_, XML_FALSE);
  }

  static void XMLCALL Start(void* data, const XML_Char* name, const XML_Char** attributes) {
    StreamReader& self = Of(data);
    if (!self.document_.Error.empty()) return;
    if (static_cast<int>(self.open_.size()) == MaxXmlDepth) {
      return self.Fail("элементы вложены глубже " + std::to_string(MaxXmlDepth));
    }
    if (++self.elements_ > MaxXmlElements) {
      return self.Fail("больше " + std::to_string(MaxXmlElements) + " элементов");
    }
    XmlElement element;
    element.Name = name;
    element.Line = self.Line();
    for (const XML_Char** a = attributes; a[0] != nullptr; a += 2) {
      element.Attributes.emplace_back(a[0], a[1]);
    }
    if (self.open_.empty()) {
      self.document_.Root = std::make_unique<XmlElement>();
      self.document_.Root->Name = element.Name;
      self.document_.Root->Line = element.Line;
    }
    self.open_.push_back(element.Name);
    self.handler_.Open(std::move(element));
  }

  static void XMLCALL End(void* data, const XML_Char*) {
    StreamReader& self = Of(data);
    if (self.open_.empty() || !self.document_.Error.empty()) return;
    self.open_.pop_back();
    self.handler_.Close();
  }

  static void XMLCALL Characters(void* data, const XML_Char* text, int length) {
    StreamReader& self = Of(data);
    if (self.open_.empty() || !self.document_.Error.empty()) return;
    self.handler_.Text({text, static_cast<std::size_t>(length)});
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
        if (!open_.empty()) return "элемент <" + open_.back() + "> не закрыт";
        return document_.Root ? "документ оборван" : "нет корневого элемента";
      case XML_ERROR_TAG_MISMATCH:
        return open_.empty()
                   ? "закрывающий тег без открытого элемента"
                   : "закрывающий тег не закрывает открытый элемент <" + open_.back() + ">";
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
  XmlHandler& handler_;
  std::size_t chunk_;
  XML_Parser parser_ = nullptr;
  XmlDocument document_;         // its Root the root element's name and line alone
  std::vector<std::string> open_;  // the names of the open elements, outermost first
  int elements_ = 0;
};

// Keeps the whole tree.
class TreeHandler : public XmlHandler {
 public:
  void Open(XmlElement element) override {
    auto made = std::make_unique<XmlElement>(std::move(element));
    XmlElement* raw = made.get();
    if (open_.empty()) {
      root_ = std::move(made);
    } else {
      open_.back()->Children.push_back(std::move(made));
    }
    open_.push_back(raw);
  }
  void Text(std::string_view text) override { open_.back()->Text.append(text); }
  void Close() override { open_.pop_back(); }

  std::unique_ptr<XmlElement> TakeRoot() { return std::move(root_); }

 private:
  std::unique_ptr<XmlElement> root_;
  std::vector<XmlElement*> open_;
};

}  // namespace

XmlDocument ExpatXmlParser::Read(std::string_view utf8) const {
  TreeHandler tree;
  XmlDocument document = StreamReader(utf8, tree, chunk_).Run();
  if (document.Root) document.Root = tree.TakeRoot();
  return document;
}

XmlDocument ExpatXmlParser::Stream(std::string_view utf8, XmlHandler& handler) const {
  return StreamReader(utf8, handler, chunk_).Run();
}

}  // namespace trivek
