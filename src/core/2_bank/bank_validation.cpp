// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/2_bank/bank_validation.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "core/1_base/cp1251.h"
#include "core/1_base/errors.h"

namespace trivek {

namespace {

std::int32_t OffsetField(std::span<const std::uint8_t> head, int topic) {
  const std::size_t at = static_cast<std::size_t>(TopicHeadersEnd(topic - 1) + TitleFieldSize);
  return OffsetFieldValue(head.subspan(at).first<4>());
}

void Report(std::vector<BankProblem>& problems, int topic, int question, std::int64_t offset,
            const std::string& whatUtf8) {
  problems.push_back({topic, question, offset, Utf8ToCp1251(whatUtf8)});
}

// A question record: its text, the alternatives, the extended answer.
constexpr int RecordFields = AlternativeCount + 2;

// Names of the texts of a question record, for the messages.
std::string RecordFieldName(int field) {
  if (field == 0) return "текст вопроса";
  if (field == RecordFields - 1) return "развернутый ответ";
  return "вариант ответа " + std::to_string(field);
}

// Which topics begin where they should, entries 1..count.
using SoundStarts = std::array<bool, MaxTopics + 2>;

// Checks the offsets of the headers: topic 1 begins right after the headers, every topic at or
// after the one before it, none past the end of the file.
bool ValidateOffsets(std::span<const std::uint8_t> head, int count, std::int64_t fileSize,
                     std::vector<BankProblem>& problems, SoundStarts& soundStarts) {
  const std::int64_t headersEnd = TopicHeadersEnd(count);
  bool sound = true;
  std::int64_t previous = headersEnd;  // start of the last topic found sound
  for (int t = 1; t <= count; ++t) {
    const std::int64_t start = OffsetField(head, t);
    const std::int64_t field = TopicHeadersEnd(t - 1) + TitleFieldSize;
    if (t == 1 && start != headersEnd) {
      Report(problems, t, 0, field,
             "тема начинается со смещения " + std::to_string(start) +
                 ", а не сразу после заголовков (" + std::to_string(headersEnd) + ")");
      sound = false;
    } else if (start < headersEnd) {
      Report(problems, t, 0, field,
             "тема начинается со смещения " + std::to_string(start) + ", внутри заголовков");
      sound = false;
    } else if (start < previous) {
      Report(problems, t, 0, field,
             "тема начинается со смещения " + std::to_string(start) + ", раньше предыдущей темы (" +
                 std::to_string(previous) + ")");
      sound = false;
    } else if (start > fileSize) {
      Report(problems, t, 0, field,
             "тема начинается со смещения " + std::to_string(start) + ", за концом файла (" +
                 std::to_string(fileSize) + " байт)");
      sound = false;
    } else {
      previous = start;
      soundStarts[static_cast<std::size_t>(t)] = true;
    }
  }
  return sound;
}

bool CheckHeaders(std::span<const std::uint8_t> head, std::int64_t fileSize,
                  std::vector<BankProblem>& problems, SoundStarts& soundStarts) {
  if (fileSize < 1 || head.empty()) {
    Report(problems, 0, 0, 0, "файл пуст");
    return false;
  }
  const int count = head[0];
  if (count > MaxTopics) {
    Report(problems, 0, 0, 0,
           "тем в файле " + std::to_string(count) + ", а может быть не больше " +
               std::to_string(MaxTopics));
    return false;
  }
  const std::int64_t headersEnd = TopicHeadersEnd(count);
  if (fileSize < headersEnd || static_cast<std::int64_t>(head.size()) < headersEnd) {
    Report(problems, 0, 0, fileSize,
           "файл обрывается в заголовках тем: нужно " + std::to_string(headersEnd) +
               " байт, а в нем " + std::to_string(fileSize));
    return false;
  }
  bool sound = true;
  for (int t = 1; t <= count; ++t) {
    const auto title = head.subspan(static_cast<std::size_t>(TopicHeadersEnd(t - 1)),
                                    static_cast<std::size_t>(TitleFieldSize));
    if (!std::memchr(title.data(), 0, title.size())) {
      Report(problems, t, 0, TopicHeadersEnd(t - 1),
             "название темы не завершено нулевым байтом в пределах " +
                 std::to_string(TitleFieldSize) + " байта");
      sound = false;
    }
  }
  if (count == 0 && fileSize > headersEnd) {
    Report(problems, 0, 0, headersEnd,
           "в файле нет тем, но после заголовков есть лишние байты (" +
               std::to_string(fileSize - headersEnd) + ")");
    sound = false;
  }
  return ValidateOffsets(head, count, fileSize, problems, soundStarts) && sound;
}

}  // namespace

bool ValidateHeaders(std::span<const std::uint8_t> head, std::int64_t fileSize,
                     std::vector<BankProblem>& problems) {
  SoundStarts soundStarts{};
  return CheckHeaders(head, fileSize, problems, soundStarts);
}

int ValidateTopic(std::span<const std::uint8_t> data, std::int64_t fileOffset, int topic,
                  std::vector<BankProblem>& problems) {
  const auto size = static_cast<std::int64_t>(data.size());
  if (size == 0) {
    Report(problems, topic, 0, fileOffset, "в теме нет вопросов");
    return 0;
  }
  if (size > MaxTopicDataSize) {
    Report(problems, topic, 0, fileOffset,
           "данные темы занимают " + std::to_string(size) + " байт, а могут не больше " +
               std::to_string(MaxTopicDataSize));
  }
  int records = 0;
  std::int64_t position = 0;
  while (position < size) {
    const int question = records + 1;
    for (int field = 0; field < RecordFields; ++field) {
      // The field's name is spelt out only for a message: a sound bank never needs it.
      const auto name = [field] { return std::string(RecordFieldName(field)); };
      if (position >= size) {
        Report(problems, topic, question, fileOffset + position,
               "тема кончается внутри вопроса: нет поля \"" + name() + "\"");
        return records;
      }
      const std::int64_t window = std::min<std::int64_t>(BankTextLimit, size - position);
      const void* zero = std::memchr(data.data() + position, 0, static_cast<std::size_t>(window));
      if (!zero) {
        Report(
            problems, topic, question, fileOffset + position,
            window == BankTextLimit
                ? "поле \"" + name() + "\" длиннее " + std::to_string(BankTextLimit - 1) + " байт"
                : "поле \"" + name() + "\" не завершено нулевым байтом до конца темы");
        return records;
      }
      position = static_cast<const std::uint8_t*>(zero) - data.data() + 1;
    }
    records = question;
  }
  if (records > MaxQuestionsPerTopic) {
    Report(problems, topic, 0, fileOffset,
           "вопросов в теме " + std::to_string(records) + ", а может быть не больше " +
               std::to_string(MaxQuestionsPerTopic));
  }
  return records;
}

std::vector<BankProblem> ValidateBank(std::span<const std::uint8_t> bank, RecordCounts* counts) {
  std::vector<BankProblem> problems;
  if (counts) counts->fill(0);
  const auto fileSize = static_cast<std::int64_t>(bank.size());
  SoundStarts soundStarts{};
  if (!CheckHeaders(bank, fileSize, problems, soundStarts) &&
      (bank.empty() || bank[0] > MaxTopics || fileSize < TopicHeadersEnd(bank[0]))) {
    return problems;
  }
  // A topic's records are still checked when both ends of its range can be trusted.
  const int count = bank[0];
  for (int t = 1; t <= count; ++t) {
    const auto k = static_cast<std::size_t>(t);
    if (!soundStarts[k] || (t < count && !soundStarts[k + 1])) continue;
    const TopicRange range = TopicRangeOf(bank, t);
    const int records = ValidateTopic(
        bank.subspan(static_cast<std::size_t>(range.Start), static_cast<std::size_t>(range.Size)),
        range.Start, t, problems);
    if (counts) (*counts)[k] = records;
  }
  return problems;
}

TopicRange TopicRangeOf(std::span<const std::uint8_t> bank, int t) {
  const int count = bank[0];
  const std::int64_t start = OffsetField(bank, t);
  const std::int64_t end =
      t == count ? static_cast<std::int64_t>(bank.size()) : std::int64_t{OffsetField(bank, t + 1)};
  return {start, end - start};
}

std::string DescribeProblem(const BankProblem& problem) {
  std::string where;
  if (problem.Topic > 0) {
    where = "Тема " + std::to_string(problem.Topic);
    if (problem.Question > 0) where += ", вопрос " + std::to_string(problem.Question);
  } else {
    where = "Файл";
  }
  return Utf8ToCp1251(where + " (смещение " + std::to_string(problem.Offset) + "): ") +
         problem.What;
}

std::string BankProblemsMessage(const std::vector<BankProblem>& problems) {
  constexpr std::size_t Shown = 5;
  std::string message = Utf8ToCp1251("Файл с исходными данными поврежден:");
  for (std::size_t k = 0; k < problems.size() && k < Shown; ++k) {
    message += '\n';
    message += DescribeProblem(problems[k]);
  }
  if (problems.size() > Shown) {
    message += '\n';
    message += Utf8ToCp1251("и еще ошибок: " + std::to_string(problems.size() - Shown));
  }
  return message;
}

void ThrowIfProblems(const std::vector<BankProblem>& problems) {
  if (!problems.empty()) throw BankError(BankProblemsMessage(problems));
}

}  // namespace trivek
