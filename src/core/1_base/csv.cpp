// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/1_base/csv.h"

namespace trivek {

std::string CsvField(std::string_view field) {
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(field);
  std::string quoted = "\"";
  for (const char c : field) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

std::string CsvRecord(const std::vector<std::string>& fields) {
  std::string record;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) record += ',';
    record += CsvField(fields[i]);
  }
  record += "\r\n";
  return record;
}

bool SplitCsv(std::string_view text, std::vector<CsvRecordText>& records, std::string& error,
              std::size_t& errorLine) {
  std::vector<CsvRecordText> out;
  std::size_t line = 1;
  std::size_t pos = 0;
  const std::size_t size = text.size();
  while (pos < size) {
    CsvRecordText record;
    record.Line = line;
    for (;;) {
      std::string field;
      if (pos < size && text[pos] == '"') {
        ++pos;
        for (;;) {
          if (pos >= size) {
            error = "a quoted field is not closed";
            errorLine = record.Line;
            return false;
          }
          const char c = text[pos++];
          if (c == '"') {
            if (pos < size && text[pos] == '"') {
              field += '"';
              ++pos;
              continue;
            }
            break;
          }
          if (c == '\n') ++line;
          field += c;
        }
        if (pos < size && text[pos] != ',' && text[pos] != '\r' && text[pos] != '\n') {
          error = "text after a closing quote";
          errorLine = line;
          return false;
        }
      } else {
        while (pos < size && text[pos] != ',' && text[pos] != '\r' && text[pos] != '\n') {
          if (text[pos] == '"') {
            error = "a quote inside an unquoted field";
            errorLine = line;
            return false;
          }
          field += text[pos++];
        }
      }
      record.Fields.push_back(std::move(field));
      if (pos < size && text[pos] == ',') {
        ++pos;
        continue;
      }
      break;
    }
    // The record's end: CR LF, LF, or the end of the text. A lone CR is no line end here.
    if (pos < size && text[pos] == '\r') {
      if (pos + 1 >= size || text[pos + 1] != '\n') {
        error = "a carriage return without a line feed";
        errorLine = line;
        return false;
      }
      ++pos;
    }
    if (pos < size && text[pos] == '\n') {
      ++pos;
      ++line;
    }
    out.push_back(std::move(record));
  }
  records = std::move(out);
  return true;
}

}  // namespace trivek
