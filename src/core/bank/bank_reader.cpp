#include "core/bank/bank_reader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "core/bank/scramble.h"
#include "core/shell/errors.h"
#include "core/text/cp1251.h"

namespace trivek {

namespace {

// The bank is never held open: every operation opens it, reads what it needs and lets it go.
class TBankFile {
 public:
  explicit TBankFile(const std::string& path) : path_(path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) throw CannotOpen();
    in_.open(path, std::ios::binary);
    if (!in_) throw CannotOpen();
    in_.seekg(0, std::ios::end);
    const std::streamoff end = in_.tellg();
    if (!in_ || end < 0) throw CannotOpen();
    size_ = end;
  }

  std::int64_t Size() const { return size_; }

  void Read(std::int64_t offset, std::span<std::uint8_t> into) {
    in_.seekg(offset);
    in_.read(reinterpret_cast<char*>(into.data()), static_cast<std::streamsize>(into.size()));
    if (!in_ || in_.gcount() != static_cast<std::streamsize>(into.size())) throw CannotOpen();
  }

 private:
  TCommandError CannotOpen() const { return TCommandError("Cannot open file " + path_); }

  std::string path_;
  std::ifstream in_;
  std::int64_t size_ = 0;
};

// Only a file that is surely absent counts as missing; any other failure shows when it is opened.
bool BankExists(const std::string& path) {
  std::error_code error;
  return std::filesystem::status(path, error).type() != std::filesystem::file_type::not_found;
}

void ThrowIfProblems(const std::vector<TBankProblem>& problems) {
  if (!problems.empty()) throw TBankError(BankProblemsMessage(problems));
}

// The headers of a bank and the size of its file, read in one go.
struct THeaders {
  std::vector<std::uint8_t> Head;
  std::int64_t FileSize = 0;
  int Count() const { return Head[0]; }
};

THeaders ReadHeaders(const std::string& path) {
  if (!BankExists(path)) throw TMissingBank();
  TBankFile file(path);
  THeaders headers;
  headers.FileSize = file.Size();
  headers.Head.resize(
      static_cast<std::size_t>(std::min(headers.FileSize, TopicHeadersEnd(MaxTopics))));
  file.Read(0, headers.Head);
  std::vector<TBankProblem> problems;
  ValidateHeaders(headers.Head, headers.FileSize, problems);
  ThrowIfProblems(problems);
  return headers;
}

// Gives the program the topic count and every offset, handing each header to the visitor.
void ApplyHeaders(TProgram& program, std::span<const std::uint8_t> head,
                  const TopicVisitor& visitor) {
  const int count = head[0];
  program.Settings.TopicCount = static_cast<std::uint8_t>(count);
  for (int t = 1; t <= count; ++t) {
    const TQuestTask task =
        ReadTaskHeader(head.subspan(static_cast<std::size_t>(TopicHeadersEnd(t - 1)),
                                    static_cast<std::size_t>(TopicHeaderSize)));
    program.Topics[t].Offset = task.TaskOffset;
    if (visitor) visitor(t, task);
  }
}

std::string PlainText(std::span<const std::uint8_t> scrambled) {
  std::string text(scrambled.begin(), scrambled.end());
  text.push_back('\0');
  ScrambleText(text.data());
  return std::string(text.c_str());
}

}  // namespace

std::string ReadBankText(const TopicBuffer& buffer, std::int32_t& position) {
  const std::int32_t size = buffer.Size();
  if (position < 0 || position >= size) {
    throw TBankError(Utf8ToCp1251("Данные темы повреждены: текст за концом темы (позиция " +
                                  std::to_string(position) + ")"));
  }
  const std::int32_t window = std::min<std::int32_t>(BankTextLimit, size - position);
  const auto first = buffer.Bytes.begin() + position;
  const auto zero = std::find(first, first + window, 0);
  if (zero == first + window) {
    throw TBankError(
        Utf8ToCp1251("Данные темы повреждены: текст не завершен нулевым байтом (позиция " +
                     std::to_string(position) + ")"));
  }
  const auto taken = static_cast<std::int32_t>(zero - first) + 1;
  position += taken;
  return PlainText({&*first, static_cast<std::size_t>(taken - 1)});
}

void ReadQuestion(const TopicBuffer& buffer, std::int32_t& position, TQuestion& question) {
  question.QuestText = ReadBankText(buffer, position);
  question.Answs.clear();
  for (int k = 0; k < 4; ++k) {
    question.Answs.push_back(CutBytes(ReadBankText(buffer, position), AlternativeLimit));
  }
  question.ExtAnsw = ReadBankText(buffer, position);
}

void IndexQuestions(const TopicBuffer& buffer, int count, QuestionStarts& starts) {
  if (count > MaxQuestionsPerTopic) {
    throw TBankError(Utf8ToCp1251("В теме больше 20 вопросов"));
  }
  std::int32_t position = 0;
  for (int q = 1; q <= count; ++q) {
    starts[static_cast<std::size_t>(q)] = position;
    TQuestion scratch;
    ReadQuestion(buffer, position, scratch);
  }
}

TQuestTask ReadTaskHeader(std::span<const std::uint8_t> header) {
  if (header.size() < static_cast<std::size_t>(TopicHeaderSize)) {
    throw TBankError(Utf8ToCp1251("Заголовок темы обрезан"));
  }
  TQuestTask task;
  task.TaskTitle = CutBytes(PlainText(header.first(TitleFieldSize)), TitleLimit);
  const auto* offset = header.data() + TitleFieldSize;
  task.TaskOffset =
      static_cast<std::int32_t>(std::uint32_t{offset[0]} | std::uint32_t{offset[1]} << 8 |
                                std::uint32_t{offset[2]} << 16 | std::uint32_t{offset[3]} << 24);
  return task;
}

void ReadTopicHeaders(TProgram& program, const TopicVisitor& visitor) {
  const THeaders headers = ReadHeaders(program.BankPath);
  ApplyHeaders(program, headers.Head, visitor);
}

std::vector<std::uint8_t> ReadBankFile(const std::string& path) {
  if (!BankExists(path)) throw TMissingBank();
  TBankFile file(path);
  if (file.Size() > MaxBankFileSize) {
    ThrowIfProblems({{0, 0, MaxBankFileSize,
                      Utf8ToCp1251("файл длиннее " + std::to_string(MaxBankFileSize) +
                                   " байт, самой большой возможной базы")}});
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file.Size()));
  file.Read(0, bytes);
  return bytes;
}

void ScanBank(TProgram& program) {
  // The whole bank in one read: it is validated as a whole and counted from memory.
  const std::vector<std::uint8_t> bank = ReadBankFile(program.BankPath);
  ThrowIfProblems(ValidateBank(bank));
  ApplyHeaders(program, bank, {});
  const int count = bank[0];
  std::vector<TBankProblem> unused;
  for (int t = 1; t <= count; ++t) {
    const TTopicRange range = TopicRangeOf(bank, t);
    const auto data = std::span(bank).subspan(static_cast<std::size_t>(range.Start),
                                              static_cast<std::size_t>(range.Size));
    program.Topics[t].QuestCount =
        static_cast<std::uint8_t>(ValidateTopic(data, range.Start, t, unused));
  }
  program.Topics[count + 1].QuestCount = program.Settings.QuestionCount;
}

TopicBuffer LoadTopic(const TProgram& program, int t) {
  const int count = program.Settings.TopicCount;
  if (count > MaxTopics || t < 1 || t > count) throw std::out_of_range("no such topic");
  if (!BankExists(program.BankPath)) {
    throw TCommandError("Cannot open file " + program.BankPath);
  }
  TBankFile file(program.BankPath);
  const std::int64_t start = program.Topics[t].Offset;
  const std::int64_t end = t == count ? file.Size() : std::int64_t{program.Topics[t + 1].Offset};
  std::vector<TBankProblem> problems;
  const std::int64_t size = file.Size();
  const auto problem = [&](const std::string& whatUtf8) {
    problems.push_back({t, 0, start, Utf8ToCp1251(whatUtf8)});
  };
  if (start < TopicHeadersEnd(count)) {
    problem("данные темы начинаются внутри заголовков тем");
  } else if (start > size || end < start) {
    problem("данные темы начинаются за концом файла длиной " + std::to_string(size) + " байт");
  } else if (end > size) {
    problem("данные темы (байты " + std::to_string(start) + ".." + std::to_string(end) +
            ") не умещаются в файле длиной " + std::to_string(size) + " байт");
  } else if (end - start > MaxTopicDataSize) {
    problem("данные темы занимают " + std::to_string(end - start) +
            " байт, а могут не больше 40001");
  }
  ThrowIfProblems(problems);
  TopicBuffer buffer;
  buffer.Bytes.resize(static_cast<std::size_t>(end - start));
  file.Read(start, buffer.Bytes);
  ValidateTopic(buffer.Bytes, start, t, problems);
  ThrowIfProblems(problems);
  return buffer;
}

}  // namespace trivek
