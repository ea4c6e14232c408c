// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/5_commands/results/run_results.h"

#include "core/1_base/cp1251.h"

namespace trivek {

namespace {
constexpr const char* BlitzTitleUtf8 = "БЛИЦ-ОПРОС";
}

std::vector<ResultRecord> RunResults::Records(const ProgramState& program,
                                              const std::vector<std::string>& titles,
                                              DateTime now) {
  std::vector<ResultRecord> records;
  if (!program.Persons || !program.Answers) return records;
  const auto& persons = program.Persons->Persons();
  for (std::size_t i = 1; i < persons.size(); ++i) {
    const Learner& person = persons[i];
    std::map<std::tuple<int, int, int>, int> repetitions;
    for (const RecordedAnswer& a : program.Answers->Answers()) {
      if (a.PersonId != person.Id || a.Topic < 1 || a.Topic > TopicTableSize) continue;
      if (a.Result == NoResult) continue;
      const bool control = a.Result >= FinalControlOffset;
      const int code = control ? a.Result - FinalControlOffset : a.Result;
      const int repetition = repetitions[{a.Topic, a.Question, a.Result}]++;
      const auto [it, added] = firstWritten_.try_emplace(
          AnswerKey{person.Name, person.Group, a.Topic, a.Question, a.Result, repetition}, now);
      ResultRecord r;
      r.Name = person.Name;
      r.Group = person.Group;
      r.Time = it->second;
      r.Kind = control ? ResultKind::Control : ResultKind::Trainer;
      r.Topic = a.Topic;
      const auto k = static_cast<std::size_t>(a.Topic - 1);
      r.TopicTitle = k < titles.size() ? titles[k] : std::string();
      r.Questions = std::max<int>(program.Topics[a.Topic].QuestCount, a.Question);
      r.Question = a.Question;
      r.Result = code == RightResult ? 1 : 0;
      records.push_back(std::move(r));
    }
    if (person.BlitzCount > 0) {
      const BlitzCounters counters{person.BlitzCount, person.BlitzAnswered, person.BlitzRight};
      BlitzSeen& seen = blitz_[{person.Name, person.Group}];
      if (seen.Time == DateTime{} || seen.Counters.BlitzCount != counters.BlitzCount ||
          seen.Counters.BlitzAnswered != counters.BlitzAnswered ||
          seen.Counters.BlitzRight != counters.BlitzRight) {
        seen = {counters, now};
      }
      ResultRecord r;
      r.Name = person.Name;
      r.Group = person.Group;
      r.Time = seen.Time;
      r.Kind = ResultKind::Blitz;
      r.TopicTitle = Utf8ToCp1251(BlitzTitleUtf8);
      r.Questions = counters.BlitzCount;
      // A record claiming more than the blitz held is cut, as the tally would count it.
      r.Question = std::min<int>(counters.BlitzAnswered, counters.BlitzCount);
      r.Result = std::min<int>(counters.BlitzRight, r.Question);
      records.push_back(std::move(r));
    }
  }
  return records;
}

}  // namespace trivek
