// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/2_bank/bank_reader.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "core/1_base/cp1251.h"
#include "core/1_base/errors.h"
#include "core/1_base/scramble.h"
#include "core/2_bank/bank_validation.h"

namespace trivek {

namespace {

// What is at a path, from one look at it.
std::filesystem::file_type TypeOf(const std::string& path) {
  std::error_code error;
  return std::filesystem::status(path, error).type();
}

// Only a file that is surely absent counts as missing; any other failure shows when it is opened.
bool IsMissing(std::filesystem::file_type type) {
  return type == std::filesystem::file_type::not_found;
}

// The bank is never held open: every operation opens it, reads what it needs and lets it go.
// Reads go straight into the caller's bytes, unbuffered.
class BankFileView {
 public:
  BankFileView(const std::string& path, std::filesystem::file_type type) : path_(path) {
    if (type != std::filesystem::file_type::regular) throw CannotOpen();
    file_ = std::fopen(path.c_str(), "rb");
    if (!file_) throw CannotOpen();
    std::setvbuf(file_, nullptr, _IONBF, 0);
    if (std::fseek(file_, 0, SEEK_END) != 0) throw CannotOpen();
    const long end = std::ftell(file_);
    if (end < 0) throw CannotOpen();
    size_ = end;
  }
  ~BankFileView() {
    if (file_) std::fclose(file_);
  }
  BankFileView(const BankFileView&) = delete;
  BankFileView& operator=(const BankFileView&) = delete;

  std::int64_t Size() const { return size_; }

  void Read(std::int64_t offset, std::span<std::uint8_t> into) {
    if (std::fseek(file_, static_cast<long>(offset), SEEK_SET) != 0 ||
        std::fread(into.data(), 1, into.size(), file_) != into.size()) {
      throw CannotOpen();
    }
  }

 private:
  CommandError CannotOpen() const { return CommandError("Cannot open file " + path_); }

  std::string path_;
  std::FILE* file_ = nullptr;
  std::int64_t size_ = 0;
};

std::string PlainText(std::span<const std::uint8_t> scrambled) {
  std::string text(scrambled.begin(), scrambled.end());
  text.push_back('\0');
  ScrambleText(text.data());
  return std::string(text.c_str());
}

}  // namespace

Headers ReadBankHeaders(const std::string& path) {
  const std::filesystem::file_type type = TypeOf(path);
  if (IsMissing(type)) throw MissingBank();
  BankFileView file(path, type);
  Headers headers;
  headers.FileSize = file.Size();
  headers.Head.resize(
      static_cast<std::size_t>(std::min(headers.FileSize, TopicHeadersEnd(MaxTopics))));
  file.Read(0, headers.Head);
  std::vector<BankProblem> problems;
  ValidateHeaders(headers.Head, headers.FileSize, problems);
  ThrowIfProblems(problems);
  return headers;
}

std::string ReadBankText(const TopicBuffer& buffer, std::int32_t& position) {
  const std::int32_t size = buffer.Size();
  if (position < 0 || position >= size) {
    throw BankError(Utf8ToCp1251("Данные темы повреждены: текст за концом темы (позиция " +
                                 std::to_string(position) + ")"));
  }
  const std::int32_t window = std::min<std::int32_t>(BankTextLimit, size - position);
  const auto first = buffer.Bytes.begin() + position;
  const auto zero = std::find(first, first + window, 0);
  if (zero == first + window) {
    throw BankError(
        Utf8ToCp1251("Данные темы повреждены: текст не завершен нулевым байтом (позиция " +
                     std::to_string(position) + ")"));
  }
  const auto taken = static_cast<std::int32_t>(zero - first) + 1;
  position += taken;
  return PlainText({&*first, static_cast<std::size_t>(taken - 1)});
}

void ReadQuestion(const TopicBuffer& buffer, std::int32_t& position, BankQuestion& question) {
  question.QuestionText = ReadBankText(buffer, position);
  question.Alternatives.clear();
  for (int k = 0; k < AlternativeCount; ++k) {
    question.Alternatives.push_back(CutBytes(ReadBankText(buffer, position), AlternativeLimit));
  }
  question.Explanation = ReadBankText(buffer, position);
}

void IndexQuestions(const TopicBuffer& buffer, int count, QuestionStarts& starts) {
  if (count > MaxQuestionsPerTopic) {
    throw BankError(
        Utf8ToCp1251("В теме больше " + std::to_string(MaxQuestionsPerTopic) + " вопросов"));
  }
  std::int32_t position = 0;
  for (int q = 1; q <= count; ++q) {
    starts[static_cast<std::size_t>(q)] = position;
    BankQuestion scratch;
    ReadQuestion(buffer, position, scratch);
  }
}

TopicHeader ReadTaskHeader(std::span<const std::uint8_t> header) {
  if (header.size() < static_cast<std::size_t>(TopicHeaderSize)) {
    throw BankError(Utf8ToCp1251("Заголовок темы обрезан"));
  }
  TopicHeader task;
  task.TopicTitle = CutBytes(PlainText(header.first(TitleFieldSize)), TitleLimit);
  task.TopicOffset = OffsetFieldValue(header.subspan(TitleFieldSize).first<4>());
  return task;
}

std::int32_t OffsetFieldValue(std::span<const std::uint8_t, 4> field) {
  return static_cast<std::int32_t>(std::uint32_t{field[0]} | std::uint32_t{field[1]} << 8 |
                                   std::uint32_t{field[2]} << 16 | std::uint32_t{field[3]} << 24);
}

BankFileBytes ReadBankFile(const std::string& path) {
  const std::filesystem::file_type type = TypeOf(path);
  if (IsMissing(type)) throw MissingBank();
  BankFileView file(path, type);
  if (file.Size() > MaxBankFileSize) {
    ThrowIfProblems({{0, 0, MaxBankFileSize,
                      Utf8ToCp1251("файл длиннее " + std::to_string(MaxBankFileSize) +
                                   " байт, самой большой возможной базы")}});
  }
  BankFileBytes bytes(static_cast<std::size_t>(file.Size()));
  file.Read(0, bytes);
  return bytes;
}

TopicBuffer ReadTopicData(const std::string& path, int t, int count, std::int64_t start,
                          std::optional<std::int64_t> end) {
  const std::filesystem::file_type type = TypeOf(path);
  if (IsMissing(type)) throw CommandError("Cannot open file " + path);
  BankFileView file(path, type);
  const std::int64_t size = file.Size();
  const std::int64_t stop = end.value_or(size);
  std::vector<BankProblem> problems;
  const auto problem = [&](const std::string& whatUtf8) {
    problems.push_back({t, 0, start, Utf8ToCp1251(whatUtf8)});
  };
  if (start < TopicHeadersEnd(count)) {
    problem("данные темы начинаются внутри заголовков тем");
  } else if (start > size || stop < start) {
    problem("данные темы начинаются за концом файла длиной " + std::to_string(size) + " байт");
  } else if (stop > size) {
    problem("данные темы (байты " + std::to_string(start) + ".." + std::to_string(stop) +
            ") не умещаются в файле длиной " + std::to_string(size) + " байт");
  } else if (stop - start > MaxTopicDataSize) {
    problem("данные темы занимают " + std::to_string(stop - start) + " байт, а могут не больше " +
            std::to_string(MaxTopicDataSize));
  }
  ThrowIfProblems(problems);
  TopicBuffer buffer;
  buffer.Bytes.resize(static_cast<std::size_t>(stop - start));
  file.Read(start, buffer.Bytes);
  ValidateTopic(buffer.Bytes, start, t, problems);
  ThrowIfProblems(problems);
  return buffer;
}

}  // namespace trivek
