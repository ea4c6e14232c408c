#pragma once

#include <memory>

#include "core/people/answers_base.h"
#include "core/people/persons_base.h"
#include "core/shell/clock.h"
#include "core/shell/program.h"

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

}  // namespace trivek::testing_people
