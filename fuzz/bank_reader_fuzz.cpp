// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the bank reader as a whole bank file and as one topic's data. The
// reader may refuse them, but only with its own errors, and it must agree with ValidateBank.
// Every bank it accepts is dumped as GIFT and built again: the bytes come back exactly when
// RoundTripProblems finds nothing, and then exported as Moodle XML and imported back to the same
// bytes too. Between the scan and the loading of the topics the file is
// changed (cut short, or lengthened), so that the loader's own range checks run.

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

#include "core/1_base/errors.h"
#include "core/2_bank/bank_reader.h"
#include "core/2_bank/bank_round_trip.h"
#include "core/2_bank/bank_validation.h"
#include "core/2_bank/bank_writer.h"
#include "core/2_bank/gift.h"
#include "core/4_program/bank_commands.h"
#include "fake_clock.h"
#include "fuzz_check.h"
#include "import_check.h"

namespace {

using namespace trivek;
using trivek::fuzz::CheckMoodleXmlRoundTrip;

// Parses records from the start of the buffer until the reader refuses or the data ends.
void ReadAsTopicData(std::span<const std::uint8_t> data) {
  TopicBuffer buffer;
  buffer.Bytes.assign(data.begin(), data.end());
  std::int32_t position = 0;
  for (int q = 0; q < 100 && position < buffer.Size(); ++q) {
    const std::int32_t before = position;
    BankQuestion question;
    try {
      ReadQuestion(buffer, position, question);
    } catch (const BankError&) {
      return;
    }
    FUZZ_CHECK(position > before && position <= buffer.Size());
    FUZZ_CHECK(question.Alternatives.size() == 4);
    for (const auto& answer : question.Alternatives) FUZZ_CHECK(answer.size() <= AlternativeLimit);
    FUZZ_CHECK(question.QuestionText.size() < static_cast<std::size_t>(BankTextLimit));
  }
}

// A sound bank reads in full: every topic loads, indexes and reads without an error.
void ReadSoundBank(ProgramState& program, std::span<const std::uint8_t> bank) {
  FUZZ_CHECK(program.Settings.TopicCount == bank[0]);
  const GiftCourse course = CourseFromBank(bank);
  for (int t = 1; t <= program.Settings.TopicCount; ++t) {
    const int count = program.Topics[t].QuestCount;
    FUZZ_CHECK(count >= 1 && count <= MaxQuestionsPerTopic);
    FUZZ_CHECK(course.Topics[static_cast<std::size_t>(t - 1)].Questions.size() ==
               static_cast<std::size_t>(count));
    const TopicBuffer buffer = LoadTopic(program, t);
    QuestionStarts starts{};
    IndexQuestions(buffer, count, starts);
    for (int q = 1; q <= count; ++q) {
      std::int32_t position = starts[static_cast<std::size_t>(q)];
      BankQuestion question;
      ReadQuestion(buffer, position, question);
      FUZZ_CHECK(question.QuestionText == course.Topics[static_cast<std::size_t>(t - 1)]
                                              .Questions[static_cast<std::size_t>(q - 1)]
                                              .Text.Text);
    }
  }
  FUZZ_CHECK(program.Topics[program.Settings.TopicCount + 1].QuestCount ==
             program.Settings.QuestionCount);
}

// Dumps a sound bank as GIFT and builds it again.
void BuildBackFromDump(std::span<const std::uint8_t> bank) {
  const bool faithful = RoundTripProblems(bank).empty();
  std::vector<SourceProblem> problems;
  const GiftCourse course = ParseGift(WriteGift(CourseFromBank(bank)), problems);
  std::vector<std::uint8_t> rebuilt;
  const bool built = problems.empty() && WriteBank(course, rebuilt, problems);
  const bool same = built && std::equal(bank.begin(), bank.end(), rebuilt.begin(), rebuilt.end());
  FUZZ_CHECK(same == faithful);
  // A bank whose dump builds back exports for a platform and imports back to itself as well.
  if (same) CheckMoodleXmlRoundTrip(rebuilt);
}

void WriteBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// The file replaced after the scan: cut to a length the input's last byte picks, then, when
// its first byte is odd, lengthened by up to a topic's largest size. Every topic then loads or
// is refused with the reader's own errors; what loads is within the limits.
void LoadChangedFile(ProgramState& program, std::span<const std::uint8_t> bank) {
  std::vector<std::uint8_t> changed(bank.begin(), bank.end());
  changed.resize(bank.size() * bank.back() / 255);
  if (bank.front() % 2 == 1)
    changed.resize(changed.size() + MaxTopicDataSize + bank[1 % bank.size()], 0x55);
  WriteBytes(program.BankPath, changed);
  for (int t = 1; t <= program.Settings.TopicCount; ++t) {
    try {
      const TopicBuffer buffer = LoadTopic(program, t);
      FUZZ_CHECK(buffer.Size() >= 1 && buffer.Size() <= MaxTopicDataSize);
      QuestionStarts starts{};
      IndexQuestions(buffer, program.Topics[t].QuestCount, starts);
    } catch (const BankError&) {
    }
  }
}

void ReadAsBankFile(std::span<const std::uint8_t> bank) {
  const bool sound = ValidateBank(bank).empty();
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("trivek-fuzz-" + std::to_string(getpid()) + ".DAT"))
                               .string();
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bank.data()), static_cast<std::streamsize>(bank.size()));
  FakeClock clock;
  ProgramState program(clock, path);
  SetDefaultSettings(program.Settings);
  bool scanned = false;
  try {
    ScanBank(program);
    scanned = true;
  } catch (const BankError&) {
  }
  FUZZ_CHECK(scanned == sound);
  if (sound) {
    ReadSoundBank(program, bank);
    BuildBackFromDump(bank);
    LoadChangedFile(program, bank);
    WriteBytes(path, bank);
  }
  bool headersRead = false;
  try {
    ReadTopicHeaders(program);
    headersRead = true;
  } catch (const BankError&) {
  }
  FUZZ_CHECK(headersRead || !sound);
  std::filesystem::remove(path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  ReadAsTopicData(bytes);
  if (size >= static_cast<std::size_t>(TopicHeaderSize)) {
    FUZZ_CHECK(ReadTaskHeader(bytes).TopicTitle.size() <= TitleLimit);
  }
  ReadAsBankFile(bytes);
  return 0;
}
