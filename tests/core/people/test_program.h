#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/1_base/clock.h"
#include "core/1_base/scramble.h"
#include "core/3_rules/answers_base.h"
#include "core/3_rules/persons_base.h"
#include "core/4_program/program.h"

namespace trivek::testing_people {

// A clock that stands still: nothing in the register, the store or the results reads it.
class FixedClock : public IClock {
 public:
  TDateTime Now() const override { return MakeDateTime(2024, 3, 1, 10, 0, 0); }
  std::uint32_t TickCount() const override { return 1000; }
  void Sleep(std::uint32_t) override {}
};

// A program with its register and store, as the main window creates them at start-up.
struct ProgramFixture {
  explicit ProgramFixture(std::string bankPath = BankFileName)
      : program(clock, std::move(bankPath)) {
    program.Persons = std::make_unique<TPersonsBase>();
    program.Answers = std::make_unique<TAnswersBase>();
  }

  TPersonsBase& persons() { return *program.Persons; }
  TAnswersBase& answers() { return *program.Answers; }

  FixedClock clock;
  TProgram program;
};

// A bank file of the given titles (Windows-1251), one question per topic, removed at the end.
// Named after the test and the process, so parallel runs never share a file.
class TempBank {
 public:
  explicit TempBank(const std::vector<std::string>& titles)
      : path_(std::filesystem::temp_directory_path() /
              ("trivek_bank_" + std::to_string(getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".DAT")) {
    std::string question;
    for (const char* text : {"1. Q", "right", "w1", "w2", "w3", "why"}) question += Scrambled(text);
    std::string bytes(1, static_cast<char>(titles.size()));
    const std::size_t dataStart = 1 + 85 * titles.size();
    for (std::size_t i = 0; i < titles.size(); ++i) {
      std::string field = Scrambled(titles[i]);
      field.resize(81, '\0');
      const auto offset = static_cast<std::uint32_t>(dataStart + i * question.size());
      for (int b = 0; b < 4; ++b) field.push_back(static_cast<char>(offset >> (8 * b) & 0xff));
      bytes += field;
    }
    for (std::size_t i = 0; i < titles.size(); ++i) bytes += question;
    std::ofstream(path_, std::ios::binary) << bytes;
  }
  ~TempBank() { Remove(); }
  TempBank(const TempBank&) = delete;
  TempBank& operator=(const TempBank&) = delete;

  std::string Path() const { return path_.string(); }
  void Remove() { std::filesystem::remove(path_); }

 private:
  static std::string Scrambled(std::string text) {
    text.push_back('\0');
    ScrambleText(text.data());
    return text;
  }

  std::filesystem::path path_;
};

}  // namespace trivek::testing_people
