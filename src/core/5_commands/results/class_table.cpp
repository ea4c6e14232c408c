// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/5_commands/results/class_table.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "core/1_base/cp1251.h"
#include "core/1_base/score.h"
#include "core/4_program/topic_status.h"
#include "core/5_commands/results/results.h"

namespace trivek {

namespace {

// The tally reads no time; a state made only to tally needs a clock all the same.
class StoppedClock : public IClock {
 public:
  DateTime Now() const override { return {}; }
  std::uint32_t TickCount() const override { return 0; }
  void Sleep(std::uint32_t) override {}
};

struct Answer {
  int Topic;
  int Question;
  std::int16_t Code;  // as the answer store keeps it
};

struct LearnerAnswers {
  std::string Name;
  std::string Group;
  std::vector<Answer> Answers;  // in time order
  bool HasBlitz = false;
  BlitzCounters Blitz;
};

std::uint8_t Byte(int value) {
  return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

// One learner's answers tallied by the program's own code, in a program state of its own.
ClassRow TallyLearner(const std::vector<ClassTopic>& topics, const LearnerAnswers& learner) {
  StoppedClock clock;
  ProgramState state(clock, "");
  state.Settings.TopicCount = Byte(static_cast<int>(topics.size()));
  for (const ClassTopic& topic : topics)
    state.Topics[topic.Number].QuestCount = Byte(topic.Questions);
  state.Persons = std::make_unique<LearnerRegister>();
  state.Answers = std::make_unique<AnswerStore>();
  state.Persons->SelectPerson(learner.Name, learner.Group);
  const std::int16_t id = state.Persons->CurrentId();
  for (const Answer& answer : learner.Answers) {
    state.Answers->Add(id, Byte(answer.Topic), Byte(answer.Question), answer.Code);
  }
  if (learner.HasBlitz) {
    state.Persons->UpdateScores(0, learner.Blitz.BlitzCount, learner.Blitz.BlitzAnswered,
                                learner.Blitz.BlitzRight, true);
  }

  ClassRow row;
  row.Name = learner.Name;
  row.Group = learner.Group;
  TallyCounters& tally = state.Tally;
  for (const ClassTopic& topic : topics) {
    tally.TallyRight = 0;
    tally.TallyWrong = 0;
    TallyTopic(state, topic.Number, true, true);
    row.Topics.push_back({state.Topics[topic.Number].Status, tally.TallyRight, tally.TallyWrong});
  }
  row.Score = ScoreOf(tally.TotalRight, tally.TotalWrong);
  row.HasBlitz = learner.HasBlitz;
  row.BlitzQuestions = learner.Blitz.BlitzCount;
  row.BlitzAnswered = learner.Blitz.BlitzAnswered;
  row.BlitzRight = learner.Blitz.BlitzRight;
  return row;
}

// The same learner written another way: letter case and spaces at the ends or doubled.
std::string SpellingKey(const std::string& name, const std::string& group) {
  const auto squeeze = [](const std::string& text) {
    std::string out;
    for (const char c : text) {
      if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
      out += c;
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return UpperCaseText(out);
  };
  return squeeze(name) + '\n' + squeeze(group);
}

void NoteSpellings(ClassTable& table) {
  std::map<std::string, std::vector<std::size_t>> spellings;
  for (std::size_t i = 0; i < table.Rows.size(); ++i) {
    spellings[SpellingKey(table.Rows[i].Name, table.Rows[i].Group)].push_back(i);
  }
  for (const auto& [key, rows] : spellings) {
    if (rows.size() < 2) continue;
    for (const std::size_t i : rows) {
      std::string note;
      for (const std::size_t j : rows) {
        if (j == i) continue;
        if (!note.empty()) note += ", ";
        note += table.Rows[j].Name + " (" + table.Rows[j].Group + ")";
      }
      table.Rows[i].Note = std::move(note);
    }
  }
}

std::vector<ClassRow> TallyAll(const std::vector<ClassTopic>& topics,
                               const std::vector<LearnerAnswers>& learners) {
  std::vector<ClassRow> rows;
  rows.reserve(learners.size());
  for (const LearnerAnswers& learner : learners) rows.push_back(TallyLearner(topics, learner));
  return rows;
}

std::string Share(unsigned right, unsigned wrong) {
  if (right + wrong == 0) return {};
  return FractionText(ScoreOf(right, wrong));
}

}  // namespace

ClassTable MergeRuns(const std::vector<RunResultsFile>& runs, const ClassFilter& filter) {
  struct Timed {
    const ResultRecord* Record;
    std::size_t Order;  // run by run, record by record
  };
  std::vector<Timed> timed;
  std::size_t order = 0;
  for (const RunResultsFile& run : runs) {
    for (const ResultRecord& record : run.Records) {
      ++order;
      if (filter.Since && record.Time < *filter.Since) continue;
      if (filter.Group && !SameTextIgnoringCase(record.Group, *filter.Group)) continue;
      timed.push_back({&record, order});
    }
  }
  std::stable_sort(timed.begin(), timed.end(),
                   [](const Timed& a, const Timed& b) { return a.Record->Time < b.Record->Time; });

  ClassTable table;
  int lastTopic = 0;
  std::map<int, ClassTopic> topics;
  for (const Timed& t : timed) {
    const ResultRecord& r = *t.Record;
    if (r.Kind == ResultKind::Blitz) continue;
    lastTopic = std::max(lastTopic, r.Topic);
    ClassTopic& topic = topics[r.Topic];
    topic.Number = r.Topic;
    topic.Title = r.TopicTitle;
    topic.Questions = std::max(topic.Questions, r.Questions);
  }
  for (int n = 1; n <= lastTopic; ++n) {
    ClassTopic topic = topics[n];
    topic.Number = n;
    table.Topics.push_back(topic);
  }

  std::map<std::pair<std::string, std::string>, std::size_t> index;
  std::vector<LearnerAnswers> learners;
  for (const Timed& t : timed) {
    const ResultRecord& r = *t.Record;
    const auto [it, added] = index.try_emplace({r.Name, r.Group}, learners.size());
    if (added) learners.push_back({r.Name, r.Group, {}, false, {}});
    LearnerAnswers& learner = learners[it->second];
    if (r.Kind == ResultKind::Blitz) {
      learner.HasBlitz = true;
      learner.Blitz = {Byte(r.Questions), Byte(r.Question), Byte(r.Result)};
      continue;
    }
    std::int16_t code = r.Result == 1 ? RightResult : static_cast<std::int16_t>(RightResult + 1);
    if (r.Kind == ResultKind::Control) code = static_cast<std::int16_t>(code + FinalControlOffset);
    learner.Answers.push_back({r.Topic, r.Question, code});
  }
  table.Rows = TallyAll(table.Topics, learners);
  NoteSpellings(table);
  SortClassTable(table, ClassOrder::ByName);
  return table;
}

ClassTable TableOfProgram(const ProgramState& program, const std::vector<std::string>& titles,
                          const std::optional<std::string>& group) {
  ClassTable table;
  for (int n = 1; n <= program.Settings.TopicCount && n <= TopicTableSize; ++n) {
    const std::size_t k = static_cast<std::size_t>(n - 1);
    table.Topics.push_back(
        {n, k < titles.size() ? titles[k] : std::string(), program.Topics[n].QuestCount});
  }
  std::vector<LearnerAnswers> learners;
  if (program.Persons) {
    const auto& persons = program.Persons->Persons();
    for (std::size_t i = 1; i < persons.size(); ++i) {
      const Learner& person = persons[i];
      if (group && !SameTextIgnoringCase(person.Group, *group)) continue;
      LearnerAnswers learner{person.Name,
                             person.Group,
                             {},
                             person.BlitzCount > 0,
                             {person.BlitzCount, person.BlitzAnswered, person.BlitzRight}};
      if (program.Answers) {
        for (const RecordedAnswer& a : program.Answers->Answers()) {
          if (a.PersonId == person.Id) learner.Answers.push_back({a.Topic, a.Question, a.Result});
        }
      }
      learners.push_back(std::move(learner));
    }
  }
  table.Rows = TallyAll(table.Topics, learners);
  NoteSpellings(table);
  SortClassTable(table, ClassOrder::ByName);
  return table;
}

void SortClassTable(ClassTable& table, ClassOrder order) {
  const auto byName = [](const ClassRow& a, const ClassRow& b) {
    const int name = CompareBytes(a.Name, b.Name);
    if (name != 0) return name < 0;
    return CompareBytes(a.Group, b.Group) < 0;
  };
  if (order == ClassOrder::ByName) {
    std::stable_sort(table.Rows.begin(), table.Rows.end(), byName);
  } else {
    std::stable_sort(table.Rows.begin(), table.Rows.end(),
                     [&](const ClassRow& a, const ClassRow& b) {
                       if (a.Score != b.Score) return a.Score > b.Score;
                       return byName(a, b);
                     });
  }
}

std::vector<std::vector<std::string>> ClassTableCells(const ClassTable& table) {
  std::vector<std::vector<std::string>> cells;
  std::vector<std::string> head = {Utf8ToCp1251("Ученик"), Utf8ToCp1251("Группа")};
  for (const ClassTopic& topic : table.Topics) {
    const std::string number = std::to_string(topic.Number);
    head.push_back(Utf8ToCp1251("Тема ") + number);
    head.push_back(Utf8ToCp1251("Тема ") + number + Utf8ToCp1251(", доля верных"));
  }
  head.push_back(Utf8ToCp1251("Блиц, верно"));
  head.push_back(Utf8ToCp1251("Блиц, отвечено"));
  head.push_back(Utf8ToCp1251("Средний балл"));
  head.push_back(Utf8ToCp1251("Примечание"));
  cells.push_back(std::move(head));
  for (const ClassRow& row : table.Rows) {
    std::vector<std::string> line = {row.Name, row.Group};
    for (const ClassTopicResult& topic : row.Topics) {
      std::string mark = StatusMark(topic.Status, MarkStyle::Grid);
      mark.erase(0, mark.find_first_not_of(' '));
      mark.erase(mark.find_last_not_of(' ') + 1);
      line.push_back(mark);
      line.push_back(Share(topic.Right, topic.Wrong));
    }
    line.push_back(row.HasBlitz ? std::to_string(row.BlitzRight) : std::string());
    line.push_back(row.HasBlitz ? std::to_string(row.BlitzAnswered) : std::string());
    line.push_back(FractionText(row.Score));
    line.push_back(row.Note.empty() ? std::string() : Utf8ToCp1251("также записан: ") + row.Note);
    cells.push_back(std::move(line));
  }
  return cells;
}

}  // namespace trivek
