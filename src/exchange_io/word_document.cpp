// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange_io/word_document.h"

#include <expat.h>
#include <zip.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <type_traits>

namespace trivek {

namespace {

// No part of a test's document is this large; a larger one (a zip bomb) is not unpacked.
constexpr zip_uint64_t MaxPartSize = 64u << 20;

struct ZipCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};

// The part `name` of the archive, or nullopt when it is not there; `error` when it cannot be read.
std::optional<std::string> Part(zip_t* archive, const char* name, std::string& error) {
  const zip_int64_t index = zip_name_locate(archive, name, 0);
  if (index < 0) return std::nullopt;
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
      (stat.valid & ZIP_STAT_SIZE) == 0 || stat.size > MaxPartSize) {
    error = std::string("часть ") + name + " документа не читается или больше 64 МБ";
    return std::nullopt;
  }
  zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0);
  if (file == nullptr) {
    error = std::string("часть ") + name + " документа не распаковывается";
    return std::nullopt;
  }
  std::string data(static_cast<std::size_t>(stat.size), '\0');
  zip_uint64_t done = 0;
  while (done < stat.size) {
    const zip_int64_t got = zip_fread(file, data.data() + done, stat.size - done);
    if (got <= 0) break;
    done += static_cast<zip_uint64_t>(got);
  }
  zip_fclose(file);
  if (done != stat.size) {
    error = std::string("часть ") + name + " документа повреждена";
    return std::nullopt;
  }
  return data;
}

bool IsOff(const char* value) {
  if (value == nullptr) return false;
  const std::string v = value;
  return v == "0" || v == "false" || v == "none" || v == "transparent" || v == "normal" ||
         v == "auto" || v == "off";
}

const char* AttributeOf(const XML_Char** attributes, const char* name) {
  for (const XML_Char** a = attributes; a[0] != nullptr; a += 2) {
    if (std::string_view(a[0]) == name) return a[1];
  }
  return nullptr;
}

// Walks one XML part with expat, element by element, with the same refusals as the import's
// XML: no DTD, no entities of the part's own.
class PartWalker {
 public:
  virtual ~PartWalker() = default;

  // False, with `error`, when the part is not whole XML.
  bool Walk(const std::string& xml, std::string& error) {
    std::unique_ptr<std::remove_pointer_t<XML_Parser>, decltype(&XML_ParserFree)> parser(
        XML_ParserCreate("UTF-8"), &XML_ParserFree);
    if (!parser || xml.size() > static_cast<std::size_t>(INT_MAX)) {
      error = "документ не разбирается";
      return false;
    }
    parser_ = parser.get();
    XML_SetUserData(parser_, this);
    XML_SetElementHandler(
        parser_,
        [](void* data, const XML_Char* name, const XML_Char** attributes) {
          auto& self = *static_cast<PartWalker*>(data);
          if (++self.depth_ > 256) return self.Stop();
          self.Start(name, attributes);
        },
        [](void* data, const XML_Char* name) {
          auto& self = *static_cast<PartWalker*>(data);
          --self.depth_;
          self.End(name);
        });
    XML_SetCharacterDataHandler(parser_, [](void* data, const XML_Char* text, int length) {
      static_cast<PartWalker*>(data)->Text(
          std::string_view(text, static_cast<std::size_t>(length)));
    });
    XML_SetStartDoctypeDeclHandler(
        parser_, [](void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
          static_cast<PartWalker*>(data)->Stop();
        });
    XML_SetParamEntityParsing(parser_, XML_PARAM_ENTITY_PARSING_NEVER);
    const bool read =
        XML_Parse(parser_, xml.data(), static_cast<int>(xml.size()), XML_TRUE) == XML_STATUS_OK;
    if (!read || stopped_) {
      error = "XML документа не прочитан (строка " +
              std::to_string(XML_GetCurrentLineNumber(parser_)) + "): " +
              (stopped_ ? "DTD или слишком глубокая вложенность"
                        : XML_ErrorString(XML_GetErrorCode(parser_)));
      return false;
    }
    return true;
  }

 protected:
  virtual void Start(std::string_view name, const XML_Char** attributes) = 0;
  virtual void End(std::string_view name) = 0;
  virtual void Text(std::string_view text) = 0;

 private:
  void Stop() {
    stopped_ = true;
    XML_StopParser(parser_, XML_FALSE);
  }

  XML_Parser parser_ = nullptr;
  int depth_ = 0;
  bool stopped_ = false;
};

// The styles that make text bold, underlined or highlighted, by name.
using EmphasisStyles = std::map<std::string, bool>;

// Paragraphs as lines, each character's emphasis beside it.
class LineWriter {
 public:
  void Character(std::string_view text, bool emphasised) {
    for (const char c : text) {
      line_ += c == '\t' || c == '\n' || c == '\r' ? ' ' : c;
      emphasis_.push_back(emphasised);
    }
  }
  void Picture() { picture_ = true; }
  void Table() {
    EndLine();
    line_ = "[таблица]";
    emphasis_.assign(line_.size(), false);
    document_.TableLines.push_back(lines_ + 1);
    EndLine();
  }
  void EndLine() {
    if (line_.empty() && !picture_) return;
    ++lines_;
    if (picture_) document_.PictureLines.push_back(lines_);
    document_.Utf8 += (Emphasised() ? "* " : "") + line_ + "\n";
    line_.clear();
    emphasis_.clear();
    picture_ = false;
  }
  WordDocument& Document() { return document_; }

 private:
  // Whether the text after the paragraph's label ("б)", "3.") is all emphasised.
  bool Emphasised() const {
    const std::size_t start = line_.find_first_not_of(' ');
    if (start == std::string::npos) return false;
    const std::size_t blank = line_.find(' ', start);
    if (blank == std::string::npos || blank - start > 4 ||
        (line_[blank - 1] != ')' && line_[blank - 1] != '.')) {
      return false;
    }
    bool any = false;
    for (std::size_t k = blank; k < line_.size(); ++k) {
      if (line_[k] == ' ') continue;
      if (!emphasis_[k]) return false;
      any = true;
    }
    return any;
  }

  WordDocument document_;
  std::string line_;
  std::vector<bool> emphasis_;
  bool picture_ = false;
  int lines_ = 0;
};

// Word's styles.xml: the styles whose run properties emphasise.
class DocxStyles : public PartWalker {
 public:
  EmphasisStyles Styles;

 protected:
  void Start(std::string_view name, const XML_Char** attributes) override {
    if (name == "w:style") {
      const char* id = AttributeOf(attributes, "w:styleId");
      style_ = id ? id : "";
    } else if (!style_.empty() && (name == "w:b" || name == "w:u" || name == "w:highlight")) {
      if (!IsOff(AttributeOf(attributes, "w:val"))) Styles[style_] = true;
    }
  }
  void End(std::string_view name) override {
    if (name == "w:style") style_.clear();
  }
  void Text(std::string_view) override {}

 private:
  std::string style_;
};

// Word's document.xml: paragraphs w:p of runs w:r with their properties w:rPr.
class DocxBody : public PartWalker {
 public:
  DocxBody(const EmphasisStyles& styles, LineWriter& out) : styles_(styles), out_(out) {}

 protected:
  void Start(std::string_view name, const XML_Char** attributes) override {
    if (name == "w:tbl") {
      if (tables_++ == 0) out_.Table();
    } else if (tables_ > 0) {
      return;
    } else if (name == "w:p") {
      paragraphEmphasis_ = false;
    } else if (name == "w:pStyle") {
      const char* id = AttributeOf(attributes, "w:val");
      paragraphEmphasis_ = id != nullptr && styles_.count(id) != 0;
    } else if (name == "w:r") {
      runEmphasis_ = paragraphEmphasis_;
    } else if (name == "w:rStyle") {
      const char* id = AttributeOf(attributes, "w:val");
      runEmphasis_ = runEmphasis_ || (id != nullptr && styles_.count(id) != 0);
    } else if (name == "w:b" || name == "w:u" || name == "w:highlight") {
      runEmphasis_ = !IsOff(AttributeOf(attributes, "w:val"));
    } else if (name == "w:t") {
      inText_ = true;
    } else if (name == "w:tab") {
      out_.Character(" ", false);
    } else if (name == "w:br" || name == "w:cr") {
      out_.EndLine();
    } else if (name == "w:drawing" || name == "w:pict" || name == "w:object") {
      out_.Picture();
    }
  }
  void End(std::string_view name) override {
    if (name == "w:tbl") {
      --tables_;
    } else if (tables_ > 0) {
      return;
    } else if (name == "w:t") {
      inText_ = false;
    } else if (name == "w:p") {
      out_.EndLine();
    }
  }
  void Text(std::string_view text) override {
    if (inText_ && tables_ == 0) out_.Character(text, runEmphasis_);
  }

 private:
  const EmphasisStyles& styles_;
  LineWriter& out_;
  int tables_ = 0;
  bool paragraphEmphasis_ = false, runEmphasis_ = false, inText_ = false;
};

// OpenDocument's styles (automatic ones in content.xml, named ones in styles.xml).
class OdtStyles : public PartWalker {
 public:
  explicit OdtStyles(EmphasisStyles& styles) : styles_(styles) {}

 protected:
  void Start(std::string_view name, const XML_Char** attributes) override {
    if (name == "style:style") {
      const char* id = AttributeOf(attributes, "style:name");
      style_ = id ? id : "";
    } else if (!style_.empty() && name == "style:text-properties") {
      const char* weight = AttributeOf(attributes, "fo:font-weight");
      const char* underline = AttributeOf(attributes, "style:text-underline-style");
      const char* background = AttributeOf(attributes, "fo:background-color");
      if ((weight != nullptr && std::string_view(weight) == "bold") ||
          (underline != nullptr && !IsOff(underline)) ||
          (background != nullptr && !IsOff(background))) {
        styles_[style_] = true;
      }
    }
  }
  void End(std::string_view name) override {
    if (name == "style:style") style_.clear();
  }
  void Text(std::string_view) override {}

 private:
  EmphasisStyles& styles_;
  std::string style_;
};

// OpenDocument's content.xml: text:p and text:h of text and text:span, within office:text.
class OdtBody : public PartWalker {
 public:
  OdtBody(const EmphasisStyles& styles, LineWriter& out) : styles_(styles), out_(out) {}

 protected:
  void Start(std::string_view name, const XML_Char** attributes) override {
    if (name == "table:table") {
      if (tables_++ == 0) out_.Table();
      return;
    }
    if (tables_ > 0) return;
    if (name == "text:p" || name == "text:h") {
      ++paragraphs_;
      emphasis_.assign(1, Styled(attributes));
    } else if (paragraphs_ > 0 && (name == "text:span" || name == "text:a")) {
      emphasis_.push_back(emphasis_.back() || Styled(attributes));
    } else if (name == "text:s") {
      const char* count = AttributeOf(attributes, "text:c");
      const int spaces = count ? std::max(1, std::min(std::atoi(count), 100)) : 1;
      out_.Character(std::string(static_cast<std::size_t>(spaces), ' '), false);
    } else if (name == "text:tab") {
      out_.Character(" ", false);
    } else if (name == "text:line-break") {
      out_.EndLine();
    } else if (name == "draw:frame" || name == "draw:image" || name == "draw:object") {
      out_.Picture();
    }
  }
  void End(std::string_view name) override {
    if (name == "table:table") {
      --tables_;
      return;
    }
    if (tables_ > 0) return;
    if (name == "text:p" || name == "text:h") {
      --paragraphs_;
      emphasis_.clear();
      out_.EndLine();
    } else if (paragraphs_ > 0 && (name == "text:span" || name == "text:a") &&
               emphasis_.size() > 1) {
      emphasis_.pop_back();
    }
  }
  void Text(std::string_view text) override {
    if (paragraphs_ > 0 && tables_ == 0 && !emphasis_.empty())
      out_.Character(text, emphasis_.back());
  }

 private:
  bool Styled(const XML_Char** attributes) const {
    const char* style = AttributeOf(attributes, "text:style-name");
    return style != nullptr && styles_.count(style) != 0;
  }

  const EmphasisStyles& styles_;
  LineWriter& out_;
  std::vector<bool> emphasis_;
  int tables_ = 0, paragraphs_ = 0;
};

}  // namespace

bool LooksLikeZip(std::string_view bytes) {
  return bytes.starts_with("PK\x03\x04");
}

WordDocument ReadWordDocument(std::string_view bytes) {
  WordDocument failed;
  zip_error_t zipError;
  zip_error_init(&zipError);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &zipError);
  std::unique_ptr<zip_t, ZipCloser> archive(
      source ? zip_open_from_source(source, ZIP_RDONLY, &zipError) : nullptr);
  if (!archive) {
    if (source) zip_source_free(source);
    zip_error_fini(&zipError);
    failed.Error = "файл не читается как архив документа (.docx, .odt)";
    return failed;
  }
  zip_error_fini(&zipError);
  std::string error;
  LineWriter out;
  EmphasisStyles styles;
  bool read = false;
  if (const auto body = Part(archive.get(), "word/document.xml", error)) {
    out.Document().Kind = ".docx";
    if (const auto part = Part(archive.get(), "word/styles.xml", error)) {
      DocxStyles walker;
      if (walker.Walk(*part, error)) styles = walker.Styles;
    }
    read = DocxBody(styles, out).Walk(*body, error);
  } else if (const auto content = Part(archive.get(), "content.xml", error)) {
    out.Document().Kind = ".odt";
    if (const auto part = Part(archive.get(), "styles.xml", error)) {
      OdtStyles(styles).Walk(*part, error);
    }
    read = OdtStyles(styles).Walk(*content, error) && OdtBody(styles, out).Walk(*content, error);
  } else if (error.empty()) {
    error = "в архиве нет ни word/document.xml (.docx), ни content.xml (.odt)";
  }
  if (!read) {
    failed.Kind = out.Document().Kind;
    failed.Error = error;
    return failed;
  }
  out.EndLine();
  return std::move(out.Document());
}

}  // namespace trivek
