// SPDX-License-Identifier: GPL-3.0-or-later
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
#include "core/2_bank/bank_writer.h"
#include "core/3_rules/answer_store.h"
#include "core/3_rules/learner_register.h"
#include "core/4_program/program_state.h"
#include "fake_clock.h"

namespace trivek::testing_people {

// A program with its register and store, as the main window creates them at start-up.
struct ProgramFixture {
  explicit ProgramFixture(std::string bankPath = BankFileName)
      : program(clock, std::move(bankPath)) {
    program.Persons = std::make_unique<LearnerRegister>();
    program.Answers = std::make_unique<AnswerStore>();
  }

  LearnerRegister& persons() { return *program.Persons; }
  AnswerStore& answers() { return *program.Answers; }

  FakeClock clock;
  ProgramState program;
};

// A bank file of the given titles (Windows-1251), one question per topic, removed at the end.
// Named after the test and the process, so parallel runs never share a file.
class TempBank {
 public:
  explicit TempBank(const std::vector<std::string>& titles)
      : path_(std::filesystem::temp_directory_path() /
              ("trivek_bank_" + std::to_string(getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".DAT")) {
    Write(path_, titles);
  }
  ~TempBank() { Remove(); }
  TempBank(const TempBank&) = delete;
  TempBank& operator=(const TempBank&) = delete;

  std::string Path() const { return path_.string(); }
  void Remove() { std::filesystem::remove(path_); }
  // Writes the file anew (in place) with these titles.
  void Rewrite(const std::vector<std::string>& titles) const { Write(path_, titles); }

 private:
  static void Write(const std::filesystem::path& path, const std::vector<std::string>& titles) {
    GiftCourse course;
    for (const std::string& title : titles) {
      CourseTopic& topic = course.Topics.emplace_back();
      topic.Title.Text = title;
      CourseQuestion& question = topic.Questions.emplace_back();
      question.Text.Text = "1. Q";
      question.Right = {{"right", 0}};
      question.Wrong = {{"w1", 0}, {"w2", 0}, {"w3", 0}};
      question.Explanation.Text = "why";
    }
    std::vector<std::uint8_t> bytes;
    std::vector<SourceProblem> problems;
    EXPECT_TRUE(WriteBank(course, bytes, problems));
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }

  std::filesystem::path path_;
};

}  // namespace trivek::testing_people
