// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace trivek {

// Layout and limits of a question bank.
inline constexpr int MaxTopics = 19;
inline constexpr int MaxQuestionsPerTopic = 20;
inline constexpr int TitleFieldSize = 81;   // up to 80 text bytes and their zero
inline constexpr int TopicHeaderSize = 85;  // title field, then a 32-bit offset
inline constexpr int MaxTopicDataSize = 40001;
inline constexpr int BankTextLimit = 1024;  // a text and its zero
inline constexpr std::size_t TitleLimit = 80;
inline constexpr std::size_t AlternativeLimit = 80;
inline constexpr int AlternativeCount = 4;  // alternatives of a question, the right one first

struct TopicHeader {
  std::string TopicTitle;  // unscrambled, at most TitleLimit bytes
  std::int32_t TopicOffset = 0;
};

struct BankQuestion {
  std::string QuestionText;
  std::vector<std::string>
      Alternatives;  // AlternativeCount alternatives in bank order, right first
  std::string Explanation;
};

// One topic's question data in memory.
struct TopicBuffer {
  std::vector<std::uint8_t> Bytes;
  std::int32_t Size() const { return static_cast<std::int32_t>(Bytes.size()); }
};

// Start of each question record in a TopicBuffer, for questions 1..20 (entry 0 unused).
using QuestionStarts = std::array<std::int32_t, MaxQuestionsPerTopic + 1>;

// The largest file a sound bank can be: every topic at its largest.
inline constexpr std::int64_t MaxBankFileSize =
    1 + std::int64_t{TopicHeaderSize} * MaxTopics + std::int64_t{MaxTopicDataSize} * MaxTopics;

// Where the question data begins in a bank of `count` topics.
constexpr std::int64_t TopicHeadersEnd(int count) {
  return 1 + std::int64_t{TopicHeaderSize} * count;
}

// Gives new elements no value: the bytes of a file are left as they are until the read fills
// them, instead of being zeroed first.
template <class T>
struct UninitializedAllocator : std::allocator<T> {
  using std::allocator<T>::allocator;
  template <class U>
  void construct(U* place) noexcept {
    ::new (static_cast<void*>(place)) U;
  }
  template <class U, class... Args>
  void construct(U* place, Args&&... args) {
    ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
  }
};
using BankFileBytes = std::vector<std::uint8_t, UninitializedAllocator<std::uint8_t>>;

// The whole bank file in one read. Throws MissingBank when it is absent, CommandError when it
// cannot be read, BankError when it is larger than any bank can be.
BankFileBytes ReadBankFile(const std::string& path);

// Reads one scrambled zero-terminated text at `position`, advancing past its zero.
// Throws BankError when the text has no zero within BankTextLimit bytes or the buffer.
std::string ReadBankText(const TopicBuffer& buffer, std::int32_t& position);

// Parses the record at `position` into `question` and advances past it.
void ReadQuestion(const TopicBuffer& buffer, std::int32_t& position, BankQuestion& question);

// Records the start of questions 1..count (count at most MaxQuestionsPerTopic). Throws
// BankError when count is larger or the buffer holds fewer records.
void IndexQuestions(const TopicBuffer& buffer, int count, QuestionStarts& starts);

// The offset field of a header: a 32-bit number, lowest byte first.
std::int32_t OffsetFieldValue(std::span<const std::uint8_t, 4> field);

// Reads the 81-byte title field and the offset of one header from raw bytes.
TopicHeader ReadTaskHeader(std::span<const std::uint8_t> header);

// The headers of a bank and the size of its file, read in one go.
struct Headers {
  std::vector<std::uint8_t> Head;
  std::int64_t FileSize = 0;
  int Count() const { return Head[0]; }
};

// Reads and checks the headers. Throws MissingBank when the file is absent, CommandError
// when it cannot be read, BankError when the headers break the layout.
Headers ReadBankHeaders(const std::string& path);

// Reads the data of topic t of `count` topics: from `start` to `end`, or to the end of the file
// without one. Throws CommandError ("Cannot open file " and the path) when the file is absent
// or cannot be read, BankError when the range or its records break the layout.
TopicBuffer ReadTopicData(const std::string& path, int t, int count, std::int64_t start,
                          std::optional<std::int64_t> end);

}  // namespace trivek
