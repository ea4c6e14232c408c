// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/4_program/bank_commands.h"

#include <stdexcept>

#include "core/2_bank/bank_validation.h"

namespace trivek {

namespace {

// Gives the program the topic count and every offset, handing each header to the visitor.
void ApplyHeaders(ProgramState& program, std::span<const std::uint8_t> head,
                  const TopicVisitor& visitor) {
  const int count = head[0];
  program.Settings.TopicCount = static_cast<std::uint8_t>(count);
  for (int t = 1; t <= count; ++t) {
    const auto header = head.subspan(static_cast<std::size_t>(TopicHeadersEnd(t - 1)),
                                     static_cast<std::size_t>(TopicHeaderSize));
    // The title is unscrambled only for a visitor that reads it.
    if (!visitor) {
      program.Topics[t].Offset = OffsetFieldValue(header.subspan(TitleFieldSize).first<4>());
      continue;
    }
    const TopicHeader task = ReadTaskHeader(header);
    program.Topics[t].Offset = task.TopicOffset;
    visitor(t, task);
  }
}

// Before topic data is read at the offsets in memory: a change the watch noticed came after the
// last refresh, whose headers hold as they always have; a change with no notice means the watch
// cannot follow this file (a network share sends none), so the headers are read again.
void ConfirmOffsets(ProgramState& program) {
  KeptHeaders& kept = program.Headers;
  IBankWatch* watch = program.BankWatch;
  if (!watch || !kept.WatchTrusted || !kept.Current || watch->ChangePending()) return;
  const std::optional<BankIdentity> now = watch->Identity();
  if (now && now == kept.ReadFrom) return;
  kept.WatchTrusted = false;
  kept.Current = false;
  // A file that cannot be looked at is reported by the read of its data.
  if (now) ReadTopicHeaders(program);
}

}  // namespace

const std::vector<std::string>& RefreshTopicTitles(ProgramState& program) {
  KeptHeaders& kept = program.Headers;
  IBankWatch* watch = kept.WatchTrusted ? program.BankWatch : nullptr;
  // The mark is taken before the read, so that a change during the read marks it again.
  const bool changed = !watch || watch->TakeChange();
  if (kept.Current && !changed) return kept.Titles;
  kept.Current = false;
  // Taken before the read: a change in between makes the next look differ, never agree.
  kept.ReadFrom = watch ? watch->Identity() : std::nullopt;
  kept.Titles.clear();
  ReadTopicHeaders(program,
                   [&](int, const TopicHeader& header) { kept.Titles.push_back(header.TopicTitle); });
  kept.Current = true;
  return kept.Titles;
}

void ReadTopicHeaders(ProgramState& program, const TopicVisitor& visitor) {
  const Headers headers = ReadBankHeaders(program.BankPath);
  ApplyHeaders(program, headers.Head, visitor);
}

void ScanBank(ProgramState& program) {
  // The whole bank in one read: it is validated as a whole, once, and counted on the way.
  const BankFileBytes bank = ReadBankFile(program.BankPath);
  RecordCounts records{};
  ThrowIfProblems(ValidateBank(bank, &records));
  ApplyHeaders(program, bank, {});
  const int count = bank[0];
  for (int t = 1; t <= count; ++t) {
    program.Topics[t].QuestCount = static_cast<std::uint8_t>(records[static_cast<std::size_t>(t)]);
  }
  program.Topics[count + 1].QuestCount = program.Settings.QuestionCount;
}

TopicBuffer LoadTopic(ProgramState& program, int t) {
  ConfirmOffsets(program);
  const int count = program.Settings.TopicCount;
  if (count > MaxTopics || t < 1 || t > count) throw std::out_of_range("no such topic");
  const std::optional<std::int64_t> end =
      t == count ? std::nullopt : std::optional<std::int64_t>(program.Topics[t + 1].Offset);
  return ReadTopicData(program.BankPath, t, count, program.Topics[t].Offset, end);
}

}  // namespace trivek
