// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Banks for the reader and validation tests. Sound ones come from the bank writer
// (WrittenBank); MakeBank lays out byte by byte the ones the writer refuses to make: damaged
// banks, and banks beyond the writer's limits that the reader must still take.

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/1_base/clock.h"
#include "core/1_base/cp1251.h"
#include "core/2_bank/bank_reader.h"
#include "core/2_bank/bank_writer.h"
#include "fake_clock.h"
#include "install_settings.h"

namespace trivek::bank_test {

using Bytes = std::vector<std::uint8_t>;
using Record = std::array<std::string, 6>;  // question, four alternatives, explanation

struct RawTopic {
  std::string Title;  // Windows-1251, plain
  std::vector<Record> Records;
};

inline std::string Cp(const char* utf8) {
  return Utf8ToCp1251(utf8);
}

inline Bytes Scrambled(const std::string& plain) {
  Bytes out;
  for (char c : plain) out.push_back(static_cast<std::uint8_t>(c) ^ install::ScrambleMask);
  out.push_back(0);
  return out;
}

inline Record Question(int n) {
  const std::string k = std::to_string(n);
  return {k + ". " + Cp("Вопрос ") + k,
          Cp("Верно ") + k,
          Cp("Неверно А"),
          Cp("Неверно Б"),
          Cp("Неверно В"),
          Cp("Пояснение ") + k};
}

inline std::vector<Record> Questions(int count) {
  std::vector<Record> records;
  for (int n = 1; n <= count; ++n) records.push_back(Question(n));
  return records;
}

// Twenty records that take exactly `bytes` in a topic's data (between 220 and 41 060 bytes).
inline std::vector<Record> RecordsTaking(std::size_t bytes) {
  constexpr std::size_t Count = 20;
  constexpr std::size_t Fixed = 4 * 2 + 2;  // one-byte alternatives and every text's zero
  std::vector<Record> records;
  for (std::size_t n = 1; n <= Count; ++n) {
    const std::size_t size = bytes / Count + (n <= bytes % Count ? 1 : 0);
    const std::string prefix = std::to_string(n) + ". ";
    const std::size_t question = (size - Fixed) / 2;
    records.push_back({prefix + std::string(question - prefix.size(), 'q'), "a", "b", "c", "d",
                       std::string(size - Fixed - question, 'e')});
  }
  return records;
}

inline void PutInt32(Bytes& bank, std::size_t at, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (std::size_t k = 0; k < 4; ++k) bank[at + k] = static_cast<std::uint8_t>(bits >> (8 * k));
}

inline std::size_t OffsetAt(int topic) {
  return static_cast<std::size_t>(TopicHeadersEnd(topic - 1) + TitleFieldSize);
}
inline std::size_t TitleAt(int topic) {
  return static_cast<std::size_t>(TopicHeadersEnd(topic - 1));
}

inline Bytes RecordBytes(const Record& record) {
  Bytes out;
  for (const auto& text : record) {
    const Bytes scrambled = Scrambled(text);
    out.insert(out.end(), scrambled.begin(), scrambled.end());
  }
  return out;
}

// A sound bank of these topics, as the bank writer makes it.
inline Bytes WrittenBank(const std::vector<RawTopic>& topics) {
  GiftCourse course;
  for (const RawTopic& topic : topics) {
    CourseTopic& written = course.Topics.emplace_back();
    written.Title.Text = topic.Title;
    for (const Record& record : topic.Records) {
      CourseQuestion& question = written.Questions.emplace_back();
      question.Text.Text = record[0];
      question.Right.push_back({record[1], 0});
      for (std::size_t k = 2; k + 1 < record.size(); ++k) question.Wrong.push_back({record[k], 0});
      question.Explanation.Text = record.back();
    }
  }
  Bytes bank;
  std::vector<SourceProblem> problems;
  EXPECT_TRUE(WriteBank(course, bank, problems))
      << "the writer refuses the bank: " << (problems.empty() ? "" : problems.front().What);
  return bank;
}

// A bank laid out by hand as the program expects: count, headers, topics back to back.
inline Bytes MakeBank(const std::vector<RawTopic>& topics) {
  Bytes bank(static_cast<std::size_t>(TopicHeadersEnd(static_cast<int>(topics.size()))), 0);
  bank[0] = static_cast<std::uint8_t>(topics.size());
  for (std::size_t t = 0; t < topics.size(); ++t) {
    const int topic = static_cast<int>(t) + 1;
    const Bytes title = Scrambled(topics[t].Title);
    std::copy_n(title.begin(), std::min<std::size_t>(title.size(), TitleFieldSize),
                bank.begin() + static_cast<std::ptrdiff_t>(TitleAt(topic)));
    PutInt32(bank, OffsetAt(topic), static_cast<std::int32_t>(bank.size()));
    for (const auto& record : topics[t].Records) {
      const Bytes bytes = RecordBytes(record);
      bank.insert(bank.end(), bytes.begin(), bytes.end());
    }
  }
  return bank;
}

inline std::int32_t TopicStart(const Bytes& bank, int topic) {
  std::uint32_t value = 0;
  for (std::size_t k = 0; k < 4; ++k) value |= std::uint32_t{bank[OffsetAt(topic) + k]} << (8 * k);
  return static_cast<std::int32_t>(value);
}

// A folder of its own for each test, removed afterwards.
class TempFolder {
 public:
  TempFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps apart the same test run from two build folders at once.
    std::string name = "trivek-bank-" + std::string(info->test_suite_name()) + "-" + info->name() +
                       "-" + std::to_string(getpid());
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    path_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline void WriteFile(const std::string& path, const std::string& contents) {
  std::ofstream(path, std::ios::binary) << contents;
}
inline void WriteFile(const std::string& path, const Bytes& bytes) {
  WriteFile(path, std::string(bytes.begin(), bytes.end()));
}
inline Bytes ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace trivek::bank_test
