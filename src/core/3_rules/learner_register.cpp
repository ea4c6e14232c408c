// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/3_rules/learner_register.h"

#include <bitset>
#include <unordered_set>

#include "core/1_base/cp1251.h"
#include "core/1_base/score.h"
#include "core/3_rules/choice_lists.h"

namespace trivek {

Learner::Learner(std::int16_t id, std::string_view name, std::string_view group, std::uint8_t score,
                 std::uint8_t blitzCount, std::uint8_t blitzAnswered, std::uint8_t blitzRight)
    : Id(id),
      Name(CutBytes(name, NameLimit)),
      Group(CutBytes(group, NameLimit)),
      Score(score),
      BlitzCount(blitzCount),
      BlitzAnswered(blitzAnswered),
      BlitzRight(blitzRight) {}

LearnerRegister::LearnerRegister() {
  persons_.emplace_back(IndividualId, IndividualName, IndividualName, 0, 0, 0, 0);
}

SelectRefusal LearnerRegister::SelectPerson(std::string_view name, std::string_view group) {
  const std::string cutName = CutBytes(name, NameLimit);
  const std::string cutGroup = CutBytes(group, NameLimit);
  // Entry 0 is never examined: the individual learner is not a registered one.
  for (std::size_t i = 1; i < persons_.size(); ++i) {
    const Learner& person = persons_[i];
    if (!person.Name.empty() && !person.Group.empty() && person.Name == cutName &&
        person.Group == cutGroup) {
      current_ = i;
      return SelectRefusal::None;
    }
  }
  const std::int16_t id = NextFreeId();
  // -1 would file the newcomer's answers under the individual learner.
  if (id == IndividualId) return SelectRefusal::RegisterFull;
  persons_.emplace_back(id, cutName, cutGroup, 0, 0, 0, 0);
  current_ = persons_.size() - 1;
  return SelectRefusal::None;
}

// DeleteCurrent and UpdateScores act on the current record itself: looking it up again by
// name and group could reach another learner (a registered "indi"/"indi" would reach the
// individual one), so a learner of that name is registered like any other.
void LearnerRegister::DeleteCurrent() {
  if (!HasCurrent()) return;
  persons_.erase(persons_.begin() + static_cast<std::ptrdiff_t>(current_));
  current_ = 0;
}

void LearnerRegister::UpdateScores(std::uint8_t score, std::uint8_t blitzCount,
                                   std::uint8_t blitzAnswered, std::uint8_t blitzRight,
                                   bool blitz) {
  Learner& target = persons_[current_];
  if (blitz) {
    target.BlitzCount = blitzCount;
    target.BlitzAnswered = blitzAnswered;
    target.BlitzRight = blitzRight;
  } else {
    target.Score = score;
  }
}

BlitzCounters LearnerRegister::GetBlitz() const {
  const Learner& person = CurrentPerson();
  return {person.BlitzCount, person.BlitzAnswered, person.BlitzRight};
}

std::int16_t LearnerRegister::NextFreeId() const {
  std::bitset<MaxLearnerId + 1> used;
  for (std::size_t i = 1; i < persons_.size(); ++i) {
    const std::int16_t id = persons_[i].Id;
    if (id >= 1 && id <= MaxLearnerId) used.set(static_cast<std::size_t>(id));
  }
  for (std::int16_t id = 1; id <= MaxLearnerId; ++id) {
    if (!used.test(static_cast<std::size_t>(id))) return id;
  }
  return IndividualId;
}

std::int16_t LearnerRegister::CurrentId() const {
  return HasCurrent() ? persons_[current_].Id : IndividualId;
}

bool LearnerRegister::HasCurrent() const {
  return current_ != 0;
}

void LearnerRegister::ClearCurrent() {
  current_ = 0;
}

const Learner& LearnerRegister::CurrentPerson() const {
  return persons_[current_];
}

namespace {

// A name pass line with the score column: the name cut to 35 bytes and filled up to 31, so
// names of 31 to 35 bytes run straight into their score.
constexpr std::size_t ScoreColumnCut = 35;
constexpr std::size_t ScoreColumnStart = 31;

std::string WithScoreColumn(const std::string& name, std::uint8_t score) {
  std::string line = CutBytes(name, ScoreColumnCut);
  if (line.size() < ScoreColumnStart) line.resize(ScoreColumnStart, ' ');
  return line + FormatNumber(score, true);
}

}  // namespace

void LearnerRegister::FillChoiceLists(std::vector<std::string>& lines,
                                      std::vector<std::string>& keys, bool namePass,
                                      std::string_view filter, ListOrder order, bool showScore,
                                      std::vector<std::string>* groups) const {
  lines.clear();
  std::vector<std::string> lineGroups;
  std::vector<std::uint8_t> scores;
  const std::string cutFilter = CutBytes(filter, NameLimit);
  // The groups listed so far, case folded: one lookup per learner, not a scan of the lines.
  std::unordered_set<std::string> listedGroups;
  // Entry 0, the individual learner, is never listed.
  for (std::size_t i = 1; i < persons_.size(); ++i) {
    const Learner& person = persons_[i];
    if (!namePass) {
      if (listedGroups.insert(FoldCase(person.Group)).second) lines.push_back(person.Group);
    } else if (SameTextIgnoringCase(person.Group, cutFilter)) {
      lines.push_back(person.Name);
      lineGroups.push_back(person.Group);
      scores.push_back(person.Score);
    }
  }
  scores.resize(lines.size(), 0);
  // Groups are always listed by name.
  SortChoiceLines(lines, scores, namePass ? order : ListOrder::ByName,
                  namePass ? &lineGroups : nullptr);
  keys = lines;
  if (groups) *groups = namePass ? std::move(lineGroups) : std::vector<std::string>();
  if (!namePass || !showScore) return;
  for (std::size_t k = 0; k < lines.size(); ++k) lines[k] = WithScoreColumn(lines[k], scores[k]);
}

}  // namespace trivek
