// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange_io/declared_encoding.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>

namespace trivek {

namespace {

// A declaration's name as the file wrote it may go to iconv only when it is a plain name.
bool IsPlainName(std::string_view name) {
  if (name.empty() || name.size() > 40) return false;
  for (const char c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_' || c == '.' || c == ':';
    if (!plain) return false;
  }
  return true;
}

std::string Lower(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  return lower;
}

}  // namespace

bool NeedsDeclaredDecoding(std::string_view name) {
  const std::string lower = Lower(name);
  return !lower.empty() && lower != "utf-8" && lower != "utf8" && lower != "utf-16" &&
         lower != "utf-16le" && lower != "utf-16be" && lower != "windows-1251" && lower != "cp1251";
}

bool DecodeDeclared(std::string_view bytes, std::string_view name, std::string& utf8,
                    std::string& why) {
  const std::string shown(name);
  if (!IsPlainName(name)) {
    why = "кодировка, названная в объявлении XML, не читается";
    return false;
  }
  iconv_t converter = iconv_open("UTF-8", shown.c_str());
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    why = "кодировка «" + shown +
          "», названная в объявлении XML, этой системе неизвестна; сохраните файл в UTF-8";
    return false;
  }
  utf8.clear();
  std::string in(bytes);
  char* from = in.data();
  std::size_t left = in.size();
  char buffer[4096];
  bool good = true;
  while (left > 0) {
    char* to = buffer;
    std::size_t room = sizeof buffer;
    const std::size_t done = iconv(converter, &from, &left, &to, &room);
    utf8.append(buffer, static_cast<std::size_t>(to - buffer));
    if (done == static_cast<std::size_t>(-1) && errno != E2BIG) {
      good = false;
      const std::size_t at = static_cast<std::size_t>(from - in.data());
      const auto line =
          1 + std::count(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(at), '\n');
      char byte[8];
      std::snprintf(byte, sizeof byte, "0x%02X",
                    static_cast<unsigned>(static_cast<unsigned char>(in[at])));
      why = "байт " + std::string(byte) + " в строке " + std::to_string(line) +
            " не читается в кодировке «" + shown + "», названной в объявлении XML";
      break;
    }
  }
  iconv_close(converter);
  if (!good) utf8.clear();
  return good;
}

}  // namespace trivek
