// trivek-bank: builds a question bank from the course's GIFT source, writes a bank back as GIFT,
// checks a bank the way the program does at start-up, imports questions from what learning
// platforms write and exports a bank for them.

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/1_base/cp1251.h"
#include "core/1_base/errors.h"
#include "core/1_base/source_encoding.h"
#include "core/2_bank/bank_export.h"
#include "core/2_bank/bank_reader.h"
#include "core/2_bank/bank_writer.h"
#include "core/2_bank/gift.h"
#include "core/2_bank/import_policy.h"
#include "core/2_bank/import_source.h"
#include "core/2_bank/import_writer.h"
#include "core/2_bank/moodle_xml_import.h"
#include "trivek_version.h"

namespace trivek {
namespace {

constexpr int ExitOk = 0;
constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;

constexpr const char* Usage =
    "Usage:\n"
    "  trivek-bank build SOURCE.gift -o BANK   write a bank from a UTF-8 GIFT source\n"
    "  trivek-bank dump BANK                   write a bank as GIFT (UTF-8) to standard output\n"
    "  trivek-bank check BANK                  validate a bank: one line per topic (number,\n"
    "                                          questions, title), or every problem and exit 1\n"
    "  trivek-bank import SOURCE [-o OUT.gift] [--format gift|aiken|moodle-xml]\n"
    "                  [--encoding utf-8|utf-16|cp1251] [--topic TITLE] [--split]\n"
    "                                          turn a platform's questions into GIFT to build\n"
    "  trivek-bank export BANK --format aiken|moodle-xml\n"
    "                                          write a bank for a learning platform\n"
    "  trivek-bank --help                      show this text\n"
    "  trivek-bank --version                   show the version\n"
    "  trivek-bank COMMAND --help              show what a command does\n"
    "Exit codes: 0 done, 1 the source or the bank is at fault, 2 wrong arguments.\n";

constexpr const char* BuildHelp =
    "Usage: trivek-bank build SOURCE.gift -o BANK\n"
    "Writes the bank BANK from a GIFT source in UTF-8 (any line ends, a byte-order mark allowed):\n"
    "$CATEGORY: lines start topics; each question is text {=right ~wrong ~wrong ~wrong\n"
    "####explanation}. Every problem of the source is reported at its line, and then nothing is\n"
    "written. Exit codes: 0 written, 1 the source is at fault, 2 wrong arguments.\n";

constexpr const char* DumpHelp =
    "Usage: trivek-bank dump BANK\n"
    "Writes the bank as GIFT (UTF-8) to standard output; build makes the same bank of it.\n"
    "Exit codes: 0 done, 1 the bank is at fault, 2 wrong arguments.\n";

constexpr const char* CheckHelp =
    "Usage: trivek-bank check BANK\n"
    "Validates the bank as the program does at start-up: one line per topic (number, questions,\n"
    "title), or every problem on standard error. Exit codes: 0 sound, 1 at fault, 2 wrong\n"
    "arguments.\n";

constexpr const char* ImportHelp =
    "Usage: trivek-bank import SOURCE [-o OUT.gift] [--format gift|aiken|moodle-xml]\n"
    "                          [--encoding utf-8|utf-16|cp1251] [--topic TITLE] [--split]\n"
    "Reads questions as learning platforms and teachers write them (GIFT, Aiken, Moodle XML)\n"
    "and writes the part a bank can hold as GIFT (to OUT.gift, or standard output), for review\n"
    "and then build. Only questions with exactly four alternatives, one of them right, can be\n"
    "used; every question left out or changed gets a // comment in the output and a line on\n"
    "standard error, which ends with a summary.\n"
    "  --format     the source's format (found from its content when not given)\n"
    "  --encoding   the source's encoding (found from its bytes when not given)\n"
    "  --topic      the topic of questions outside any category (default: the file's name)\n"
    "  --split      a topic over 20 questions goes on as \"Title (2)\", \"Title (3)\"\n"
    "Exit codes: 0 at least one question imported, 1 none, 2 wrong arguments.\n";

constexpr const char* ExportHelp =
    "Usage: trivek-bank export BANK --format aiken|moodle-xml\n"
    "Writes the bank's questions to standard output for a learning platform: Aiken (questions\n"
    "only: no topics, no explanations) or Moodle XML (a category per topic, the explanation as\n"
    "general feedback). Exit codes: 0 done, 1 the bank is at fault, 2 wrong arguments.\n";

int UsageError(const std::string& what) {
  std::cerr << "trivek-bank: " << what << "\n" << Usage;
  return ExitUsage;
}

bool ReadWholeFile(const std::string& path, std::string& contents) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return false;
  contents = text.str();
  return true;
}

// Writes the bank beside its final place and renames it there, so a reader never sees half a
// bank and a failed build leaves the old one alone.
bool WriteAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  const std::filesystem::path target(path);
  const std::filesystem::path folder =
      target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  std::string temp = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  const int fd = mkstemp(temp.data());
  if (fd < 0) {
    std::cerr << "trivek-bank: cannot create a file in " << folder << ": " << std::strerror(errno)
              << "\n";
    return false;
  }
  // mkstemp makes the file private; a bank is an ordinary file for everyone to read.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  const bool complete = written == bytes.size() && fsync(fd) == 0;
  const bool closed = close(fd) == 0;
  if (!complete || !closed || std::rename(temp.c_str(), path.c_str()) != 0) {
    std::cerr << "trivek-bank: cannot write " << path << ": " << std::strerror(errno) << "\n";
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

void PrintSourceProblems(const std::string& source, const std::vector<TSourceProblem>& problems) {
  for (const auto& problem : problems) {
    std::cerr << source << ":" << problem.Line << ": " << problem.What << "\n";
  }
}

int Build(const std::string& source, const std::string& output) {
  std::string text;
  if (!ReadWholeFile(source, text)) {
    std::cerr << "trivek-bank: cannot read " << source << "\n";
    return ExitFailed;
  }
  std::vector<TSourceProblem> problems;
  std::vector<std::uint8_t> bank;
  if (!BuildBankFromGift(text, bank, problems)) {
    PrintSourceProblems(source, problems);
    return ExitFailed;
  }
  return WriteAtomically(output, bank) ? ExitOk : ExitFailed;
}

// Reads and validates a bank; prints its problems and returns false when it is not sound.
bool LoadSoundBank(const std::string& path, TBankBytes& bank) {
  try {
    bank = ReadBankFile(path);
  } catch (const TMissingBank&) {
    std::cerr << "trivek-bank: " << path << " does not exist\n";
    return false;
  } catch (const TCommandError& error) {
    std::cerr << "trivek-bank: " << path << ": " << Cp1251ToUtf8(error.what()) << "\n";
    return false;
  }
  const auto problems = ValidateBank(bank);
  for (const auto& problem : problems) {
    std::cerr << path << ": " << Cp1251ToUtf8(DescribeProblem(problem)) << "\n";
  }
  return problems.empty();
}

int Check(const std::string& path) {
  TBankBytes bank;
  if (!LoadSoundBank(path, bank)) return ExitFailed;
  const TCourse course = CourseFromBank(bank);
  for (std::size_t t = 0; t < course.Topics.size(); ++t) {
    const auto& topic = course.Topics[t];
    std::cout << t + 1 << "\t" << topic.Questions.size() << "\t" << Cp1251ToUtf8(topic.Title.Text)
              << "\n";
  }
  return ExitOk;
}

int Dump(const std::string& path) {
  TBankBytes bank;
  if (!LoadSoundBank(path, bank)) return ExitFailed;
  std::cout << "// Written by trivek-bank dump\n" << WriteGift(CourseFromBank(bank));
  std::cout.flush();
  return std::cout ? ExitOk : ExitFailed;
}

// Import refuses sources larger than any quiz file, so that a wrong file is not read whole.
constexpr std::uintmax_t MaxImportSourceSize = 32u << 20;

struct TImportArgs {
  std::string Source, Output, Format, Encoding, Topic;
  bool Split = false;
};

bool SameFile(const std::string& a, const std::string& b) {
  struct stat first {
  }, second{};
  return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// The encoding to read the source in, from --encoding or the bytes; false with a message.
bool ChooseEncoding(const TImportArgs& args, const std::string& bytes, TTextEncoding& encoding) {
  if (args.Encoding == "utf-8") {
    encoding = TTextEncoding::Utf8;
    return true;
  }
  if (args.Encoding == "cp1251") {
    encoding = TTextEncoding::Cp1251;
    return true;
  }
  const TEncodingGuess guess = GuessEncoding(bytes);
  if (args.Encoding == "utf-16") {
    encoding =
        guess.Encoding == TTextEncoding::Utf16Be ? TTextEncoding::Utf16Be : TTextEncoding::Utf16Le;
    return true;
  }
  if (guess.Binary) {
    std::cerr << args.Source
              << ": файл не похож на текст (нулевые байты или байты, которые не читаются ни в "
                 "одной кодировке); если это текст, назовите кодировку: --encoding\n";
    return false;
  }
  encoding = guess.Encoding;
  const std::string declared = XmlDeclaredEncoding(bytes);
  if (!guess.Bom && (declared == "windows-1251" || declared == "cp1251")) {
    encoding = TTextEncoding::Cp1251;
  }
  if (encoding != TTextEncoding::Utf8) {
    std::cerr << args.Source << ": файл прочитан в кодировке " << EncodingName(encoding)
              << " (другую можно назвать: --encoding)\n";
  }
  return true;
}

TImportFormat FormatNamed(const std::string& name) {
  if (name == "gift") return TImportFormat::Gift;
  if (name == "aiken") return TImportFormat::Aiken;
  if (name == "moodle-xml") return TImportFormat::MoodleXml;
  return TImportFormat::Detect;
}

std::string FileTopic(const std::string& path) {
  return std::filesystem::path(path).stem().string();
}

int Import(const TImportArgs& args) {
  std::error_code error;
  const auto size = std::filesystem::file_size(args.Source, error);
  if (!error && size > MaxImportSourceSize) {
    std::cerr << args.Source << ": файл больше " << (MaxImportSourceSize >> 20)
              << " МБ: это не файл с вопросами\n";
    return ExitFailed;
  }
  std::string bytes;
  if (!ReadWholeFile(args.Source, bytes)) {
    std::cerr << "trivek-bank: не удалось прочитать " << args.Source << "\n";
    return ExitFailed;
  }
  if (!args.Output.empty() && SameFile(args.Source, args.Output)) {
    std::cerr << "trivek-bank: " << args.Output << " — это исходный файл; запишите GIFT в другой\n";
    return ExitFailed;
  }
  TTextEncoding encoding = TTextEncoding::Utf8;
  if (!ChooseEncoding(args, bytes, encoding)) return ExitFailed;
  const std::string utf8 = DecodeToUtf8(bytes, encoding);
  const TImportedFile file = ReadImportSource(utf8, FormatNamed(args.Format));
  TImportOptions options;
  options.DefaultTopic = args.Topic.empty() ? FileTopic(args.Source) : args.Topic;
  options.Split = args.Split;
  const TImportResult result = ApplyImportPolicy(file, options);
  if (!result.Unreadable.empty()) {
    std::cerr << args.Source << ":" << result.UnreadableLine << ": " << result.Unreadable << "\n";
    return ExitFailed;
  }
  for (const auto& note : result.Notes) {
    std::cerr << args.Source << ":" << note.Line << ": " << note.What << "\n";
  }
  std::cerr << ImportSummary(result) << "\n";
  if (result.Imported == 0) return ExitFailed;
  const std::string gift = WriteImportedGift(result);
  if (args.Output.empty()) {
    std::cout << gift;
    std::cout.flush();
    return std::cout ? ExitOk : ExitFailed;
  }
  return WriteAtomically(args.Output, std::vector<std::uint8_t>(gift.begin(), gift.end()))
             ? ExitOk
             : ExitFailed;
}

int Export(const std::string& path, const std::string& format) {
  TBankBytes bank;
  if (!LoadSoundBank(path, bank)) return ExitFailed;
  const TCourse course = CourseFromBank(bank);
  if (format == "aiken") {
    std::cerr << "trivek-bank: в Aiken нет тем и пояснений: записаны только вопросы и "
                 "альтернативы\n";
    std::cout << WriteAiken(course);
  } else {
    std::cout << WriteMoodleXml(course);
  }
  std::cout.flush();
  return std::cout ? ExitOk : ExitFailed;
}

bool OneOf(const std::string& value, std::initializer_list<const char*> allowed) {
  for (const char* candidate : allowed) {
    if (value == candidate) return true;
  }
  return false;
}

int RunImport(const std::vector<std::string>& args) {
  TImportArgs parsed;
  for (std::size_t k = 1; k < args.size(); ++k) {
    const std::string& arg = args[k];
    auto value = [&](std::string& into) {
      if (k + 1 >= args.size()) return false;
      into = args[++k];
      return true;
    };
    bool ok = true;
    if (arg == "-o") {
      ok = value(parsed.Output);
    } else if (arg == "--format") {
      ok = value(parsed.Format) && OneOf(parsed.Format, {"gift", "aiken", "moodle-xml"});
    } else if (arg == "--encoding") {
      ok = value(parsed.Encoding) && OneOf(parsed.Encoding, {"utf-8", "utf-16", "cp1251"});
    } else if (arg == "--topic") {
      ok = value(parsed.Topic) && !parsed.Topic.empty();
    } else if (arg == "--split") {
      parsed.Split = true;
    } else if (arg.starts_with("-") && arg != "-") {
      return UsageError("unknown option " + arg);
    } else if (parsed.Source.empty()) {
      parsed.Source = arg;
    } else {
      return UsageError("import takes one SOURCE");
    }
    if (!ok) return UsageError("wrong or missing value of " + arg);
  }
  if (parsed.Source.empty()) return UsageError("import takes a SOURCE");
  return Import(parsed);
}

int RunExport(const std::vector<std::string>& args) {
  std::string bank, format;
  for (std::size_t k = 1; k < args.size(); ++k) {
    if (args[k] == "--format" && k + 1 < args.size()) {
      format = args[++k];
    } else if (args[k].starts_with("-")) {
      return UsageError("unknown option " + args[k]);
    } else if (bank.empty()) {
      bank = args[k];
    } else {
      return UsageError("export takes one BANK");
    }
  }
  if (bank.empty() || !OneOf(format, {"aiken", "moodle-xml"})) {
    return UsageError("export takes BANK --format aiken|moodle-xml");
  }
  return Export(bank, format);
}

const char* CommandHelp(const std::string& command) {
  if (command == "build") return BuildHelp;
  if (command == "dump") return DumpHelp;
  if (command == "check") return CheckHelp;
  if (command == "import") return ImportHelp;
  if (command == "export") return ExportHelp;
  return nullptr;
}

bool AsksForHelp(const std::vector<std::string>& args) {
  return std::any_of(args.begin() + 1, args.end(),
                     [](const std::string& arg) { return arg == "--help" || arg == "-h"; });
}

int Run(const std::vector<std::string>& args) {
  if (args.empty()) return UsageError("no command given");
  const std::string& command = args[0];
  if (command == "--help" || command == "-h") {
    std::cout << Usage;
    return ExitOk;
  }
  if (command == "--version") {
    std::cout << "trivek " << ProgramVersion << "\n";
    return ExitOk;
  }
  if (command.starts_with("-")) return UsageError("unknown option " + command);
  if (const char* help = CommandHelp(command); help && AsksForHelp(args)) {
    std::cout << help;
    return ExitOk;
  }
  if (command == "import") return RunImport(args);
  if (command == "export") return RunExport(args);
  if (command == "build") {
    for (const auto& arg : args) {
      if (arg.starts_with("-") && arg != "-o") return UsageError("unknown option " + arg);
    }
    if (args.size() != 4) return UsageError("build takes SOURCE.gift -o BANK");
    if (args[2] == "-o") return Build(args[1], args[3]);
    if (args[1] == "-o") return Build(args[3], args[2]);
    return UsageError("build takes SOURCE.gift -o BANK");
  }
  if (command == "dump" || command == "check") {
    if (args.size() == 2 && args[1].starts_with("-"))
      return UsageError("unknown option " + args[1]);
    if (args.size() != 2) return UsageError(command + " takes one BANK");
    return command == "dump" ? Dump(args[1]) : Check(args[1]);
  }
  return UsageError("unknown command " + command);
}

}  // namespace
}  // namespace trivek

int main(int argc, char** argv) {
  return trivek::Run(std::vector<std::string>(argv + 1, argv + argc));
}
