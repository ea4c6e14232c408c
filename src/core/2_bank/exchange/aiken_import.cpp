// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/2_bank/exchange/aiken_import.h"

#include "core/1_base/utf8.h"
#include "core/2_bank/exchange/import_lines.h"

namespace trivek {

namespace {

constexpr std::string_view AnswerTag = "ANSWER:";

// "Answer: B", "answer : b": what people write for ANSWER:, which platforms read only as it is.
bool IsMisspeltAnswerTag(std::string_view line) {
  if (line.size() < 7 || line.starts_with(AnswerTag)) return false;
  std::string word;
  for (char c : line.substr(0, 6))
    word += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  if (word != "ANSWER") return false;
  const std::string_view rest = TrimImportBlanks(line.substr(6));
  return rest.starts_with(':');
}

bool IsOption(std::string_view line) {
  return line.size() >= 3 && line[0] >= 'A' && line[0] <= 'Z' &&
         (line[1] == ')' || line[1] == '.') && (line[2] == ' ' || line[2] == '\t');
}

class AikenReader {
 public:
  ImportedFile Read(std::string_view utf8) {
    TakeImportLines(utf8, file_, [this](std::string_view line, int number) { Take(line, number); });
    if (open_) Close("нет строки ANSWER: после альтернатив");
    return std::move(file_);
  }

 private:
  void Take(std::string_view line, int number) {
    if (line.empty()) return;
    if (line.starts_with(AnswerTag)) {
      if (!open_) {
        Start(number);
        question_.Unreadable = "строка ANSWER: без вопроса";
        Close("");
        return;
      }
      TakeAnswer(TrimImportBlanks(line.substr(AnswerTag.size())));
      return;
    }
    if (IsMisspeltAnswerTag(line)) {
      if (!open_) Start(number);
      Close("строка «" + std::string(line) +
            "»: Aiken пишет ответ как ANSWER: (заглавными буквами, двоеточие сразу за словом)");
      return;
    }
    if (IsOption(line) && open_) {
      ImportedAnswer answer;
      answer.Text = {std::string(TrimImportBlanks(line.substr(2))), TextFormat::Plain, number};
      question_.Answers.push_back(std::move(answer));
      letters_ += line[0];
      return;
    }
    if (open_ && !question_.Answers.empty()) Close("нет строки ANSWER: после альтернатив");
    if (!open_) {
      Start(number);
      question_.Text = {std::string(line), TextFormat::Plain, number};
      return;
    }
    question_.Text.Utf8 += ' ';  // a question written on several lines
    question_.Text.Utf8 += line;
  }

  void TakeAnswer(std::string_view letter) {
    const std::size_t at = letter.size() == 1 ? letters_.find(letter[0]) : std::string::npos;
    if (at == std::string::npos) {
      Close("ответ ANSWER: " + std::string(letter) + " не называет ни одну из альтернатив");
      return;
    }
    question_.Answers[at].Percent = 100;
    Close("");
  }

  void Start(int number) {
    question_ = ImportedQuestion();
    question_.Line = number;
    letters_.clear();
    open_ = true;
  }

  void Close(const std::string& unreadable) {
    if (!unreadable.empty() && question_.Unreadable.empty()) question_.Unreadable = unreadable;
    ImportedEntry entry;
    entry.Line = question_.Line;
    entry.Question = std::move(question_);
    file_.Entries.push_back(std::move(entry));
    open_ = false;
  }

  ImportedFile file_;
  ImportedQuestion question_;
  std::string letters_;
  bool open_ = false;
};

}  // namespace

ImportedFile ReadAiken(std::string_view utf8) {
  return AikenReader().Read(utf8);
}

bool LooksLikeAiken(std::string_view utf8) {
  bool answerLine = false;
  for (const std::string_view raw : SplitLines(utf8)) {
    const std::string_view line = TrimImportBlanks(raw);
    if (line.find('{') != std::string_view::npos) return false;
    answerLine = answerLine || line.starts_with(AnswerTag) || IsMisspeltAnswerTag(line);
  }
  return answerLine;
}

}  // namespace trivek
