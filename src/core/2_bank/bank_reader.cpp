#include "core/2_bank/bank_reader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "core/1_base/cp1251.h"
#include "core/1_base/errors.h"
#include "core/1_base/scramble.h"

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

std::string PlainText(std::span<const std::uint8_t> scrambled) {
  std::string text(scrambled.begin(), scrambled.end());
  text.push_back('\0');
  ScrambleText(text.data());
  return std::string(text.c_str());
}

}  // namespace

void ThrowIfProblems(const std::vector<TBankProblem>& problems) {
  if (!problems.empty()) throw TBankError(BankProblemsMessage(problems));
}

THeaders ReadBankHeaders(const std::string& path) {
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

TopicBuffer ReadTopicData(const std::string& path, int t, int count, std::int64_t start,
                          std::optional<std::int64_t> end) {
  if (!BankExists(path)) throw TCommandError("Cannot open file " + path);
  TBankFile file(path);
  const std::int64_t size = file.Size();
  const std::int64_t stop = end.value_or(size);
  std::vector<TBankProblem> problems;
  const auto problem = [&](const std::string& whatUtf8) {
    problems.push_back({t, 0, start, Utf8ToCp1251(whatUtf8)});
  };
  if (start < TopicHeadersEnd(count)) {
    problem("данные темы начинаются внутри заголовков тем");
  } else if (start > size || stop < start) {
    problem("данные темы начинаются за концом файла длиной " + std::to_string(size) + " байт");
  } else if (stop > size) {
    problem("данные темы (байты " + std::to_string(start) + ".." + std::to_string(stop) +
            ") не умещаются в файле длиной " + std::to_string(size) + " байт");
  } else if (stop - start > MaxTopicDataSize) {
    problem("данные темы занимают " + std::to_string(stop - start) +
            " байт, а могут не больше 40001");
  }
  ThrowIfProblems(problems);
  TopicBuffer buffer;
  buffer.Bytes.resize(static_cast<std::size_t>(stop - start));
  file.Read(start, buffer.Bytes);
  ValidateTopic(buffer.Bytes, start, t, problems);
  ThrowIfProblems(problems);
  return buffer;
}

}  // namespace trivek
