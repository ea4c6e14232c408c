// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/1_base/settings.h"

namespace trivek {

// Longest name or group kept, in bytes.
inline constexpr std::size_t NameLimit = 40;
// The built-in individual learner's id, name and group.
inline constexpr std::int16_t IndividualId = -1;
inline constexpr std::string_view IndividualName = "indi";
// Registered learners get ids 1..MaxLearnerId.
inline constexpr std::int16_t MaxLearnerId = 255;

class Learner {
 public:
  Learner(std::int16_t id, std::string_view name, std::string_view group, std::uint8_t score,
          std::uint8_t blitzCount, std::uint8_t blitzAnswered, std::uint8_t blitzRight);

  std::int16_t Id;
  std::string Name;   // at most NameLimit bytes
  std::string Group;  // at most NameLimit bytes
  std::uint8_t Score;
  std::uint8_t BlitzCount;
  std::uint8_t BlitzAnswered;
  std::uint8_t BlitzRight;
};

struct BlitzCounters {
  std::uint8_t BlitzCount = 0;
  std::uint8_t BlitzAnswered = 0;
  std::uint8_t BlitzRight = 0;
};

// Why SelectPerson refused a learner; None when it made one current.
enum class SelectRefusal { None, RegisterFull, ReservedName };

// The learner register: the individual learner at entry 0, then the registered learners in the
// order they registered, and the current learner (none, or one registered learner).
class LearnerRegister {
 public:
  LearnerRegister();

  // Finds or registers the learner and makes it current. Refuses, changing nothing, a newcomer
  // when all ids are taken (RegisterFull). ReservedName is never given: a learner registered
  // as "indi"/"indi" is a learner of its own, since DeleteCurrent and UpdateScores act on the
  // current record itself.
  SelectRefusal SelectPerson(std::string_view name, std::string_view group);
  void DeleteCurrent();
  void UpdateScores(std::uint8_t score, std::uint8_t blitzCount, std::uint8_t blitzAnswered,
                    std::uint8_t blitzRight, bool blitz);
  BlitzCounters GetBlitz() const;
  std::int16_t NextFreeId() const;
  std::int16_t CurrentId() const;
  bool HasCurrent() const;
  void ClearCurrent();
  // The current learner, or the individual learner when none is current.
  const Learner& CurrentPerson() const;

  // Replaces the learner choice dialog's lines and the keys behind them. Group pass: every
  // group once (groups that differ only in letter case are one, written as the earliest
  // learner writes it) in byte order. Name pass: the names of the group `filter` (cut to
  // NameLimit bytes; letter case folded as in the group pass, so every learner the group line
  // stands for is listed), in `order`; with showScore each line carries the score column,
  // while its key stays the bare name. `groups`, when given, gets each name line's group as
  // the learner registered it.
  void FillChoiceLists(std::vector<std::string>& lines, std::vector<std::string>& keys,
                       bool namePass, std::string_view filter, ListOrder order, bool showScore,
                       std::vector<std::string>* groups = nullptr) const;

  const std::vector<Learner>& Persons() const { return persons_; }

 private:
  std::vector<Learner> persons_;
  // Index into persons_ of the current learner; 0 (the individual learner) stands for none.
  std::size_t current_ = 0;
};

}  // namespace trivek
