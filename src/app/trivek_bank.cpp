// SPDX-License-Identifier: GPL-3.0-or-later
// trivek-bank: builds a question bank from the course's GIFT source, writes a bank back as GIFT,
// checks a bank the way the program does at start-up, imports questions from what learning
// platforms write and exports a bank for them.

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "core/1_base/cp1251.h"
#include "core/1_base/errors.h"
#include "core/1_base/source_encoding.h"
#include "core/2_bank/bank_reader.h"
#include "core/2_bank/bank_round_trip.h"
#include "core/2_bank/bank_validation.h"
#include "core/2_bank/bank_writer.h"
#include "core/2_bank/exchange/bank_export.h"
#include "core/2_bank/exchange/import_policy.h"
#include "core/2_bank/exchange/import_source.h"
#include "core/2_bank/exchange/import_writer.h"
#include "core/2_bank/exchange/list_import.h"
#include "core/2_bank/exchange/moodle_xml_import.h"
#include "core/2_bank/gift.h"
#include "exchange_io/declared_encoding.h"
#include "exchange_io/expat_xml_parser.h"
#include "exchange_io/word_document.h"
#include "trivek_version.h"

namespace trivek {
namespace {

constexpr int ExitOk = 0;
constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;

constexpr const char* Usage =
    "Usage:\n"
    "  trivek-bank build SOURCE.gift -o BANK   write a bank from a UTF-8 GIFT source\n"
    "    [--force]                             (a course without topics over an existing file)\n"
    "  trivek-bank dump BANK                   write a bank as GIFT (UTF-8) to standard output\n"
    "  trivek-bank check BANK                  validate a bank: one line per topic (number,\n"
    "                                          questions, title), or every problem and exit 1\n"
    "  trivek-bank import SOURCE [-o OUT.gift] [--format gift|aiken|moodle-xml|list]\n"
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

constexpr const char* ImportHelpBeforeSplit =
    "Usage: trivek-bank import SOURCE [-o OUT.gift] [--format gift|aiken|moodle-xml|list]\n"
    "                          [--encoding utf-8|utf-16|cp1251] [--topic TITLE] [--split]\n"
    "Reads questions as learning platforms and teachers write them (GIFT, Aiken, Moodle XML, a\n"
    "typed list: numbered questions, lettered alternatives, \"Ответ: б\")\n"
    "and writes the part a bank can hold as GIFT (to OUT.gift, or standard output), for review\n"
    "and then build. Only questions with exactly four alternatives, one of them right, can be\n"
    "used; every question left out or changed gets a // comment in the output and a line on\n"
    "standard error, which ends with a summary.\n"
    "  --format     the source's format (found from its content when not given)\n"
    "  --encoding   the source's encoding (found from its bytes when not given)\n"
    "  --topic      the topic of questions outside any category (default: the file's name)\n";

const std::string ImportHelp =
    std::string(ImportHelpBeforeSplit) + "  --split      a topic over " +
    std::to_string(MaxQuestionsPerTopic) +
    " questions goes on as \"Title (2)\", \"Title (3)\"\n"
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

// What kind of file a mode names, for the messages of files that are not regular ones.
std::string FileKind(mode_t mode) {
  if (S_ISFIFO(mode)) return "it is a FIFO";
  if (S_ISCHR(mode)) return "it is a character device";
  if (S_ISBLK(mode)) return "it is a block device";
  if (S_ISSOCK(mode)) return "it is a socket";
  return "it is a special file";
}

// The system's reason why `path` cannot serve as an input file, or "" when it can: a missing
// file, a refused permission and a folder read alike otherwise.
std::string InputFileProblem(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return std::strerror(errno);
  if (S_ISDIR(info.st_mode)) return std::strerror(EISDIR);
  if (!S_ISREG(info.st_mode)) return FileKind(info.st_mode) + ", not a regular file";
  if (access(path.c_str(), R_OK) != 0) return std::strerror(errno);
  return "";
}

// Reads a whole source of at most `limit` bytes; on failure `problem` says why.
bool ReadWholeFile(const std::string& path, std::size_t limit, std::string& contents,
                   std::string& problem) {
  problem = InputFileProblem(path);
  if (!problem.empty()) return false;
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  if (error) {
    problem = error.message();
    return false;
  }
  if (size > limit) {
    problem = "the file is " + std::to_string(size) + " bytes, more than " + std::to_string(limit) +
              ", the most a source of a bank can be";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    problem = std::strerror(errno);
    return false;
  }
  contents.assign(static_cast<std::size_t>(size), '\0');
  in.read(contents.data(), static_cast<std::streamsize>(size));
  // The file may have changed since its size was taken: what was read is what counts, and a
  // file that grew past the limit is refused as if it had been that long before.
  contents.resize(static_cast<std::size_t>(in.gcount()));
  if (in.bad()) {
    problem = std::strerror(errno);
    return false;
  }
  if (in.peek() != std::char_traits<char>::eof()) {
    problem = "the file grew while it was read";
    return false;
  }
  return true;
}

// A whole file as it is, with no limit of its own (its caller keeps to one).
bool ReadWholeFile(const std::string& path, std::string& contents) {
  std::string problem;
  return ReadWholeFile(path, std::numeric_limits<std::size_t>::max(), contents, problem);
}

// Where the bank really goes: a symbolic link is followed to its target (which a link may
// name before it exists), so that writing a bank replaces the target and keeps the link.
std::filesystem::path FinalTarget(const std::filesystem::path& path) {
  constexpr int MaxLinks = 40;  // as the system follows them
  std::filesystem::path target = path;
  for (int k = 0; k < MaxLinks; ++k) {
    std::error_code error;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(target, error))) break;
    const std::filesystem::path next = std::filesystem::read_symlink(target, error);
    if (error) break;
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  return target;
}

// A temporary name beside `target` that stays within the folder's limit of a file name,
// however long the bank's own name is.
std::string TemporaryName(const std::filesystem::path& folder, const std::string& name) {
  long nameMax = pathconf(folder.c_str(), _PC_NAME_MAX);
  if (nameMax <= 0) nameMax = NAME_MAX;
  const std::string suffix = ".XXXXXX";
  const std::size_t room = static_cast<std::size_t>(nameMax) - suffix.size() - 1;  // the dot
  return (folder / ("." + name.substr(0, room) + suffix)).string();
}

// What is at the bank's final place before it is written.
struct ExistingTarget {
  bool Exists = false;
  struct stat Info {};
};

// Why the bank may not take the place of what is at `target`, or "" when it may: it never
// replaces its input (the same file under any name), nor anything but a regular file (a folder,
// a FIFO, a device).
std::string ReplaceProblem(const std::filesystem::path& target, const std::string& input,
                           ExistingTarget& existing) {
  existing.Exists = stat(target.c_str(), &existing.Info) == 0;
  if (!existing.Exists) return errno == ENOENT ? "" : std::strerror(errno);
  if (S_ISDIR(existing.Info.st_mode)) return std::strerror(EISDIR);
  if (!S_ISREG(existing.Info.st_mode)) {
    return FileKind(existing.Info.st_mode) + ", not a regular file; it is left alone";
  }
  struct stat source {};
  if (!input.empty() && stat(input.c_str(), &source) == 0 &&
      source.st_dev == existing.Info.st_dev && source.st_ino == existing.Info.st_ino) {
    return "it is the source " + input + " itself; it is left alone";
  }
  return "";
}

// The new bank takes the place of the old one with its owner and permissions; only the owner
// can give a file away, so a failed chown leaves it ours. A new bank is an ordinary file for
// everyone to read, where mkstemp made it private.
void TakePermissions(int fd, const ExistingTarget& existing) {
  if (existing.Exists) {
    if (fchown(fd, existing.Info.st_uid, existing.Info.st_gid) != 0) errno = 0;
    fchmod(fd, existing.Info.st_mode & 07777);
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
  }
}

// Writes every byte to `fd`, syncs and closes it; 0, or the error that stopped it.
int WriteAndClose(int fd, const std::vector<std::uint8_t>& bytes) {
  std::size_t written = 0;
  int failure = 0;
  while (written < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      failure = n < 0 ? errno : EIO;
      break;
    }
    written += static_cast<std::size_t>(n);
  }
  if (failure == 0 && fsync(fd) != 0) failure = errno;
  if (close(fd) != 0 && failure == 0) failure = errno;
  return failure;
}

// Writes the bank beside its final place and renames it there, so a reader never sees half a
// bank and a failed build leaves the old one alone. An existing bank keeps its permissions, a
// symbolic link its target; what ReplaceProblem refuses is not written over.
bool WriteAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes,
                     const std::string& input = {}) {
  const std::filesystem::path target = FinalTarget(path);
  ExistingTarget existing;
  if (const std::string why = ReplaceProblem(target, input, existing); !why.empty()) {
    std::cerr << "trivek-bank: cannot write " << path << ": " << why << "\n";
    return false;
  }
  const std::filesystem::path folder =
      target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  std::string temp = TemporaryName(folder, target.filename().string());
  const int fd = mkstemp(temp.data());
  if (fd < 0) {
    std::cerr << "trivek-bank: cannot create a file in " << folder << ": " << std::strerror(errno)
              << "\n";
    return false;
  }
  TakePermissions(fd, existing);
  int failure = WriteAndClose(fd, bytes);
  if (failure == 0 && std::rename(temp.c_str(), target.c_str()) != 0) failure = errno;
  if (failure != 0) {
    std::cerr << "trivek-bank: cannot write " << path << ": " << std::strerror(failure) << "\n";
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

void PrintSourceProblems(const std::string& source, const std::vector<SourceProblem>& problems) {
  for (const auto& problem : problems) {
    std::cerr << source << ":" << problem.Line << ": " << problem.What << "\n";
  }
}

// The largest source a bank can come from: every text byte of the largest bank written as
// three bytes of UTF-8 (or an escape), with as much again for names, comments and layout.
constexpr std::uintmax_t MaxSourceSize = 8 * static_cast<std::uintmax_t>(MaxBankFileSize);

int Build(const std::string& source, const std::string& output, bool force) {
  std::string text;
  std::string problem;
  if (!ReadWholeFile(source, MaxSourceSize, text, problem)) {
    std::cerr << "trivek-bank: cannot read " << source << ": " << problem << "\n";
    return ExitFailed;
  }
  std::vector<SourceProblem> problems;
  std::vector<std::uint8_t> bank;
  if (!BuildBankFromGift(text, bank, problems)) {
    PrintSourceProblems(source, problems);
    return ExitFailed;
  }
  std::error_code error;
  const bool noTopics = bank.size() == 1 && bank[0] == 0;
  if (noTopics && !force &&
      std::filesystem::exists(std::filesystem::symlink_status(output, error))) {
    std::cerr << "trivek-bank: " << source << " holds no topic; " << output
              << " is left alone (--force writes the empty bank over it)\n";
    return ExitFailed;
  }
  return WriteAtomically(output, bank, source) ? ExitOk : ExitFailed;
}

// Reads and validates a bank; prints its problems and returns false when it is not sound.
bool LoadSoundBank(const std::string& path, BankFileBytes& bank) {
  const std::string unreadable = InputFileProblem(path);
  if (!unreadable.empty()) {
    std::cerr << "trivek-bank: cannot read " << path << ": " << unreadable << "\n";
    return false;
  }
  try {
    bank = ReadBankFile(path);
  } catch (const MissingBank&) {
    std::cerr << "trivek-bank: cannot read " << path << ": " << std::strerror(ENOENT) << "\n";
    return false;
  } catch (const CommandError& error) {
    std::cerr << "trivek-bank: " << path << ": " << Cp1251ToUtf8(error.what()) << "\n";
    return false;
  }
  auto problems = ValidateBank(bank);
  // A bank the program reads but whose dump would not build back to it is not passed either:
  // what check calls sound, dump writes and build reads back to the same bytes.
  if (problems.empty()) problems = RoundTripProblems(bank);
  for (const auto& problem : problems) {
    std::cerr << path << ": " << Cp1251ToUtf8(DescribeProblem(problem)) << "\n";
  }
  return problems.empty();
}

// A bank's text as a terminal may show it: control bytes (an escape sequence among them) and
// the backslash written as C escapes, so that a title can neither drive the terminal nor break
// the tab-separated line.
std::string Printable(const std::string& cp1251) {
  std::string out;
  for (const char c : cp1251) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (byte < 0x20 || byte == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", unsigned{byte});
      out += escaped;
    } else {
      out += c;
    }
  }
  return Cp1251ToUtf8(out);
}

// Standard output taken in full, or a message and false: a full disk or a closed pipe must not
// pass for success.
bool StandardOutputWritten() {
  std::cout.flush();
  if (std::cout) return true;
  std::cerr << "trivek-bank: cannot write the standard output: "
            << std::strerror(errno != 0 ? errno : EIO) << "\n";
  return false;
}

int Check(const std::string& path) {
  BankFileBytes bank;
  if (!LoadSoundBank(path, bank)) return ExitFailed;
  const GiftCourse course = CourseFromBank(bank);
  for (std::size_t t = 0; t < course.Topics.size(); ++t) {
    const auto& topic = course.Topics[t];
    std::cout << t + 1 << "\t" << topic.Questions.size() << "\t" << Printable(topic.Title.Text)
              << "\n";
  }
  return StandardOutputWritten() ? ExitOk : ExitFailed;
}

int Dump(const std::string& path) {
  BankFileBytes bank;
  if (!LoadSoundBank(path, bank)) return ExitFailed;
  std::cout << "// Written by trivek-bank dump\n" << WriteGift(CourseFromBank(bank));
  return StandardOutputWritten() ? ExitOk : ExitFailed;
}

// Import refuses sources larger than any quiz file, so that a wrong file is not read whole.
constexpr std::uintmax_t MaxImportSourceSize = 32u << 20;

struct ImportArgs {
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
bool ChooseEncoding(const ImportArgs& args, const std::string& bytes, TextEncoding& encoding) {
  if (args.Encoding == "utf-8") {
    encoding = TextEncoding::Utf8;
    return true;
  }
  if (args.Encoding == "cp1251") {
    encoding = TextEncoding::Cp1251;
    return true;
  }
  const EncodingGuess guess = GuessEncoding(bytes);
  if (args.Encoding == "utf-16") {
    encoding =
        guess.Encoding == TextEncoding::Utf16Be ? TextEncoding::Utf16Be : TextEncoding::Utf16Le;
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
    encoding = TextEncoding::Cp1251;
  }
  if (encoding != TextEncoding::Utf8) {
    std::cerr << args.Source << ": файл прочитан в кодировке " << EncodingName(encoding)
              << " (другую можно назвать: --encoding)\n";
  }
  return true;
}

ImportFormat FormatNamed(const std::string& name) {
  if (name == "gift") return ImportFormat::Gift;
  if (name == "aiken") return ImportFormat::Aiken;
  if (name == "moodle-xml") return ImportFormat::MoodleXml;
  if (name == "list") return ImportFormat::List;
  return ImportFormat::Detect;
}

std::string FileTopic(const std::string& path) {
  return std::filesystem::path(path).stem().string();
}

// The source's bytes, of a quiz file's size and never the output itself; false with a message.
bool ReadImportBytes(const ImportArgs& args, std::string& bytes) {
  std::error_code error;
  const auto size = std::filesystem::file_size(args.Source, error);
  if (!error && size > MaxImportSourceSize) {
    std::cerr << args.Source << ": файл больше " << (MaxImportSourceSize >> 20)
              << " МБ: это не файл с вопросами\n";
    return false;
  }
  if (!ReadWholeFile(args.Source, bytes)) {
    std::cerr << "trivek-bank: не удалось прочитать " << args.Source << "\n";
    return false;
  }
  if (!args.Output.empty() && SameFile(args.Source, args.Output)) {
    std::cerr << "trivek-bank: " << args.Output << " — это исходный файл; запишите GIFT в другой\n";
    return false;
  }
  return true;
}

// What the import left out or changed, line by line, and its summary.
void ReportImport(const ImportArgs& args, const ImportResult& result) {
  for (const auto& note : result.Notes) {
    std::cerr << args.Source << ":" << note.Line << ": " << note.What << "\n";
  }
  std::cerr << ImportSummary(result) << "\n";
}

int Import(const ImportArgs& args) {
  std::string bytes;
  if (!ReadImportBytes(args, bytes)) return ExitFailed;
  std::string utf8;
  const std::string declared = XmlDeclaredEncoding(bytes);
  WordDocument document;
  if (LooksLikeZip(bytes)) {
    // A word processor's document: its paragraphs are the lines of a typed list.
    document = ReadWordDocument(bytes);
    if (!document.Error.empty()) {
      std::cerr << args.Source << ": " << document.Error << "\n";
      return ExitFailed;
    }
    utf8 = document.Utf8;
  } else if (args.Encoding.empty() && NeedsDeclaredDecoding(declared)) {
    // KOI8-R, ISO-8859-5 and the like: read as the file declares, or refused by name.
    std::string why;
    if (!DecodeDeclared(bytes, declared, utf8, why)) {
      std::cerr << args.Source << ": " << why << "\n";
      return ExitFailed;
    }
    std::cerr << args.Source << ": файл прочитан в кодировке " << declared
              << ", названной в объявлении XML\n";
  } else {
    TextEncoding encoding = TextEncoding::Utf8;
    if (!ChooseEncoding(args, bytes, encoding)) return ExitFailed;
    utf8 = DecodeToUtf8(bytes, encoding);
  }
  ImportedFile file =
      ReadImportSource(utf8, document.Kind.empty() ? FormatNamed(args.Format) : ImportFormat::List,
                       ExpatXmlParser());
  if (!document.Kind.empty()) {
    MarkPicturesAndTables(file, document.PictureLines, document.TableLines);
    file.Format = "документ " + document.Kind + ", абзацы как строки списка вопросов";
  }
  ImportOptions options;
  options.DefaultTopic = args.Topic.empty() ? FileTopic(args.Source) : args.Topic;
  options.Split = args.Split;
  const ImportResult result = ApplyImportPolicy(file, options);
  if (!file.Format.empty()) std::cerr << args.Source << ": формат " << file.Format << "\n";
  if (!file.Notice.empty()) std::cerr << args.Source << ": " << file.Notice << "\n";
  if (!result.Unreadable.empty()) {
    std::cerr << args.Source << ":" << result.UnreadableLine << ": " << result.Unreadable << "\n";
    return ExitFailed;
  }
  ReportImport(args, result);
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
  BankFileBytes bank;
  if (!LoadSoundBank(path, bank)) return ExitFailed;
  const GiftCourse course = CourseFromBank(bank);
  if (format == "aiken") {
    std::cerr << "trivek-bank: в Aiken нет тем и пояснений: записаны только вопросы и "
                 "альтернативы\n";
    std::vector<std::string> notes;
    std::cout << WriteAiken(course, &notes);
    for (const auto& note : notes) std::cerr << "trivek-bank: " << note << "\n";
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
  ImportArgs parsed;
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
      ok = value(parsed.Format) && OneOf(parsed.Format, {"gift", "aiken", "moodle-xml", "list"});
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

// build SOURCE.gift -o BANK, the -o on either side, and --force anywhere.
int RunBuild(const std::vector<std::string>& args) {
  std::vector<std::string> rest(args.begin() + 1, args.end());
  const auto forced = std::find(rest.begin(), rest.end(), "--force");
  const bool force = forced != rest.end();
  if (force) rest.erase(forced);
  for (const auto& arg : rest) {
    if (arg.starts_with("-") && arg != "-o") return UsageError("unknown option " + arg);
  }
  if (rest.size() != 3) return UsageError("build takes SOURCE.gift -o BANK");
  if (rest[1] == "-o") return Build(rest[0], rest[2], force);
  if (rest[0] == "-o") return Build(rest[2], rest[1], force);
  return UsageError("build takes SOURCE.gift -o BANK");
}

// dump BANK, check BANK.
int RunBankCommand(const std::vector<std::string>& args) {
  const std::string& command = args[0];
  if (args.size() == 2 && args[1].starts_with("-")) return UsageError("unknown option " + args[1]);
  if (args.size() != 2) return UsageError(command + " takes one BANK");
  return command == "dump" ? Dump(args[1]) : Check(args[1]);
}

const char* CommandHelp(const std::string& command) {
  if (command == "build") return BuildHelp;
  if (command == "dump") return DumpHelp;
  if (command == "check") return CheckHelp;
  if (command == "import") return ImportHelp.c_str();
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
  if (command == "build") return RunBuild(args);
  if (command == "dump" || command == "check") return RunBankCommand(args);
  return UsageError("unknown command " + command);
}

}  // namespace
}  // namespace trivek

int main(int argc, char** argv) {
  const int code = trivek::Run(std::vector<std::string>(argv + 1, argv + argc));
  // What any command printed (the help among them) must have reached its reader.
  if (code == trivek::ExitOk && !trivek::StandardOutputWritten()) return trivek::ExitFailed;
  return code;
}
