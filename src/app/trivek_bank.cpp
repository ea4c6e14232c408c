// SPDX-License-Identifier: GPL-3.0-or-later
// trivek-bank: builds a question bank from the course's GIFT source, writes a bank back as GIFT,
// checks a bank the way the program does at start-up, imports questions from what learning
// platforms write and exports a bank for them.

#include <fcntl.h>
#include <signal.h>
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
#include "core/1_base/utf8.h"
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
#include "trivek_bank_messages.h"
#include "trivek_version.h"

namespace trivek {
namespace {

constexpr int ExitOk = 0;
constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;

// Every text of the tool stands in one table, in Russian.
namespace msg = bank_messages;
using msg::BuildHelp;
using msg::CheckHelp;
using msg::DumpHelp;
using msg::ExportHelp;
using msg::ImportHelp;
using msg::Usage;

// Text from a file or an argument as a terminal may show it: control characters (an escape
// sequence among them, C1 ones too), the bidirectional controls that reorder what follows, bytes
// that are not UTF-8, and the backslash written as C escapes, so that what a file holds can
// neither drive the terminal, nor hide or reorder a message, nor break a line of the output.
std::string TerminalSafe(std::string_view utf8) {
  std::string out;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const Utf8Char next = DecodeUtf8At(utf8, pos);
    const char32_t code = next.Code;
    char escaped[16] = {};
    if (next.Fault != Utf8Fault::None) {
      for (std::size_t k = 0; k < next.Size; ++k) {
        std::snprintf(escaped, sizeof escaped, "\\x%02X",
                      unsigned{static_cast<unsigned char>(utf8[pos + k])});
        out += escaped;
      }
    } else if (code == '\\') {
      out += "\\\\";
    } else if (code == '\t') {
      out += "\\t";
    } else if (code == '\n') {
      out += "\\n";
    } else if (code == '\r') {
      out += "\\r";
    } else if (code < 0x20 || code == 0x7F) {
      std::snprintf(escaped, sizeof escaped, "\\x%02X", unsigned(code));
      out += escaped;
    } else if ((code >= 0x80 && code <= 0x9F) || code == 0x061C || code == 0x200E ||
               code == 0x200F || (code >= 0x202A && code <= 0x202E) ||
               (code >= 0x2066 && code <= 0x2069)) {
      std::snprintf(escaped, sizeof escaped, "\\u%04X", unsigned(code));
      out += escaped;
    } else {
      out.append(utf8.substr(pos, next.Size));
    }
    pos += next.Size;
  }
  return out;
}

// Every message goes through here, so that nothing echoed from a file or an argument (a name,
// a type, an entity, a line of the file) reaches the terminal raw.
template <typename... Parts>
void Report(const Parts&... parts) {
  std::ostringstream text;
  (text << ... << parts);
  std::cerr << TerminalSafe(text.str()) << "\n";
}

int UsageError(const std::string& what) {
  std::cerr << "trivek-bank: " << TerminalSafe(what) << "\n" << Usage;
  return ExitUsage;
}

// What kind of file a mode names, for the messages of files that are not regular ones.
std::string FileKind(mode_t mode) {
  if (S_ISFIFO(mode)) return msg::Fifo;
  if (S_ISCHR(mode)) return msg::CharacterDevice;
  if (S_ISBLK(mode)) return msg::BlockDevice;
  if (S_ISSOCK(mode)) return msg::Socket;
  return msg::SpecialFile;
}

// The system's reason why `path` cannot serve as an input file, or "" when it can: a missing
// file, a refused permission and a folder read alike otherwise.
std::string InputFileProblem(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return msg::SystemReason(errno);
  if (S_ISDIR(info.st_mode)) return msg::SystemReason(EISDIR);
  if (!S_ISREG(info.st_mode)) return msg::NotRegular(FileKind(info.st_mode));
  if (access(path.c_str(), R_OK) != 0) return msg::SystemReason(errno);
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
    problem = msg::SystemReason(error.value());
    return false;
  }
  if (size > limit) {
    problem = msg::SourceTooLong(size, limit);
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    problem = msg::SystemReason(errno);
    return false;
  }
  contents.assign(static_cast<std::size_t>(size), '\0');
  in.read(contents.data(), static_cast<std::streamsize>(size));
  // The file may have changed since its size was taken: what was read is what counts, and a
  // file that grew past the limit is refused as if it had been that long before.
  contents.resize(static_cast<std::size_t>(in.gcount()));
  if (in.bad()) {
    problem = msg::SystemReason(errno);
    return false;
  }
  if (in.peek() != std::char_traits<char>::eof()) {
    problem = msg::FileGrew;
    return false;
  }
  return true;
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

// Temporary files beside a target are ".NAME.trivek-PID-XXXXXX": the process that made one
// is in its name, so that a later run can tell the leftovers of a killed run from the files
// of one still writing. NAME is cut to stay within the folder's limit of a file name, however
// long the target's own name is.
constexpr std::string_view TemporaryMark = ".trivek-";

std::string TemporaryPrefix(const std::filesystem::path& folder, const std::string& name) {
  long nameMax = pathconf(folder.c_str(), _PC_NAME_MAX);
  if (nameMax <= 0) nameMax = NAME_MAX;
  constexpr std::size_t Tail = 10 + 7;  // the longest process number, "-XXXXXX"
  const std::size_t used = 1 + TemporaryMark.size() + Tail;
  const std::size_t room =
      static_cast<std::size_t>(nameMax) > used ? static_cast<std::size_t>(nameMax) - used : 0;
  return "." + name.substr(0, room) + std::string(TemporaryMark);
}

std::string TemporaryName(const std::filesystem::path& folder, const std::string& name) {
  return (folder / (TemporaryPrefix(folder, name) + std::to_string(getpid()) + "-XXXXXX")).string();
}

// Removes the temporary files that runs killed while they wrote `name` left in `folder`: those
// whose process is gone. A file of a live process (this or another run) stays.
void RemoveStaleTemporaries(const std::filesystem::path& folder, const std::string& name) {
  const std::string prefix = TemporaryPrefix(folder, name);
  std::error_code error;
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string file = entry->path().filename().string();
    if (!file.starts_with(prefix)) continue;
    const std::string rest = file.substr(prefix.size());
    const std::size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string::npos || rest.size() - dash != 7 ||
        rest.find_first_not_of("0123456789") != dash) {
      continue;
    }
    const long pid = std::strtol(rest.substr(0, dash).c_str(), nullptr, 10);
    if (pid <= 0 || pid > INT_MAX) continue;
    if (kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
      std::error_code ignored;
      std::filesystem::remove(entry->path(), ignored);
    }
  }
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
  if (!existing.Exists) return errno == ENOENT ? "" : msg::SystemReason(errno);
  if (S_ISDIR(existing.Info.st_mode)) return msg::SystemReason(EISDIR);
  if (!S_ISREG(existing.Info.st_mode)) {
    return msg::NotRegularLeftAlone(FileKind(existing.Info.st_mode));
  }
  struct stat source {};
  if (!input.empty() && stat(input.c_str(), &source) == 0 &&
      source.st_dev == existing.Info.st_dev && source.st_ino == existing.Info.st_ino) {
    return msg::IsTheSource(input);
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

// Writes every byte to `fd` and syncs it; 0, or the error that stopped it.
int WriteAndSync(int fd, const std::vector<std::uint8_t>& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : EIO;
    written += static_cast<std::size_t>(n);
  }
  return fsync(fd) != 0 ? errno : 0;
}

// Writes the bytes into a file without a name in `folder` (O_TMPFILE) and gives it the name
// `temp` only once it is whole, so that a run killed while writing leaves nothing behind.
// -1 with errno EOPNOTSUPP (or the like) where the file system has no such files; else 0, or
// the error that stopped it.
int WriteUnnamed(const std::filesystem::path& folder, const std::string& temp,
                 const std::vector<std::uint8_t>& bytes, const ExistingTarget& existing) {
#ifdef O_TMPFILE
  const int fd = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  TakePermissions(fd, existing);
  int failure = WriteAndSync(fd, bytes);
  if (failure == 0) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) != 0) {
      failure = errno;
    }
  }
  if (close(fd) != 0 && failure == 0) failure = errno;
  return failure;
#else
  (void)folder, (void)temp, (void)bytes, (void)existing;
  errno = EOPNOTSUPP;
  return -1;
#endif
}

// Writes the bank beside its final place and renames it there, so a reader never sees half a
// bank and a failed build leaves the old one alone. An existing bank keeps its permissions, a
// symbolic link its target; what ReplaceProblem refuses is not written over.
bool WriteAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes,
                     const std::string& input = {}) {
  const std::filesystem::path target = FinalTarget(path);
  ExistingTarget existing;
  if (const std::string why = ReplaceProblem(target, input, existing); !why.empty()) {
    Report("trivek-bank: ", msg::CannotWrite(path, why));
    return false;
  }
  const std::filesystem::path folder =
      target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  RemoveStaleTemporaries(folder, target.filename().string());
  std::string temp = TemporaryName(folder, target.filename().string());
  // The name for the finished file: mkstemp makes it unique, and the unnamed file replaces it.
  int fd = mkstemp(temp.data());
  if (fd < 0) {
    Report("trivek-bank: ", msg::CannotCreateIn(folder.string(), msg::SystemReason(errno)));
    return false;
  }
  int failure = -1;
  if (close(fd) == 0 && std::remove(temp.c_str()) == 0) {
    failure = WriteUnnamed(folder, temp, bytes, existing);
  }
  if (failure < 0) {
    // No unnamed files here: the named one, which a later run removes if this one is killed.
    fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
      Report("trivek-bank: ", msg::CannotCreateIn(folder.string(), msg::SystemReason(errno)));
      return false;
    }
    TakePermissions(fd, existing);
    failure = WriteAndSync(fd, bytes);
    if (close(fd) != 0 && failure == 0) failure = errno;
  }
  if (failure == 0 && std::rename(temp.c_str(), target.c_str()) != 0) failure = errno;
  if (failure != 0) {
    Report("trivek-bank: ", msg::CannotWrite(path, msg::SystemReason(failure)));
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

void PrintSourceProblems(const std::string& source, const std::vector<SourceProblem>& problems) {
  for (const auto& problem : problems) {
    Report(source, ":", problem.Line, ": ", problem.What);
  }
}

// The largest source a bank can come from: every text byte of the largest bank written as
// three bytes of UTF-8 (or an escape), with as much again for names, comments and layout.
constexpr std::uintmax_t MaxSourceSize = 8 * static_cast<std::uintmax_t>(MaxBankFileSize);

int Build(const std::string& source, const std::string& output, bool force) {
  std::string text;
  std::string problem;
  if (!ReadWholeFile(source, MaxSourceSize, text, problem)) {
    Report("trivek-bank: ", msg::CannotRead(source, problem));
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
    Report("trivek-bank: ", msg::NoTopic(source, output));
    return ExitFailed;
  }
  return WriteAtomically(output, bank, source) ? ExitOk : ExitFailed;
}

// Reads and validates a bank; prints its problems and returns false when it is not sound.
bool LoadSoundBank(const std::string& path, BankFileBytes& bank) {
  const std::string unreadable = InputFileProblem(path);
  if (!unreadable.empty()) {
    Report("trivek-bank: ", msg::CannotRead(path, unreadable));
    return false;
  }
  try {
    bank = ReadBankFile(path);
  } catch (const MissingBank&) {
    Report("trivek-bank: ", msg::CannotRead(path, msg::SystemReason(ENOENT)));
    return false;
  } catch (const CommandError& error) {
    Report("trivek-bank: ", path, ": ", Cp1251ToUtf8(error.what()));
    return false;
  }
  auto problems = ValidateBank(bank);
  // A bank the program reads but whose dump would not build back to it is not passed either:
  // what check calls sound, dump writes and build reads back to the same bytes.
  if (problems.empty()) problems = RoundTripProblems(bank);
  for (const auto& problem : problems) {
    Report(path, ": ", Cp1251ToUtf8(DescribeProblem(problem)));
  }
  return problems.empty();
}

// A bank's text as a terminal may show it (see TerminalSafe).
std::string Printable(const std::string& cp1251) {
  return TerminalSafe(Cp1251ToUtf8(cp1251));
}

// Standard output taken in full, or a message and false: a full disk or a closed pipe must not
// pass for success.
bool StandardOutputWritten() {
  std::cout.flush();
  if (std::cout) return true;
  Report("trivek-bank: ", msg::CannotWriteOutput(msg::SystemReason(errno != 0 ? errno : EIO)));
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
  std::cout << msg::DumpHeader << WriteGift(CourseFromBank(bank));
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

// A file in UTF-8 but for a few bytes is read as UTF-8: each byte is named at its line, and
// what holds it is left out as the import does with any broken text, rather than the whole
// file read as garbled Windows-1251.
void ReportStrayBytes(const std::string& source, const std::vector<StrayByte>& stray) {
  constexpr std::size_t MaxNamed = 20;
  for (std::size_t k = 0; k < stray.size() && k < MaxNamed; ++k) {
    char byte[8];
    std::snprintf(byte, sizeof byte, "0x%02X", unsigned{stray[k].Byte});
    Report(source, ":", stray[k].Line, ": ", msg::StrayByte(byte));
  }
  if (stray.size() > MaxNamed) {
    Report(source, ": ", msg::MoreStrayBytes(stray.size() - MaxNamed));
  }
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
    Report(args.Source, ": ", msg::NotText);
    return false;
  }
  encoding = guess.Encoding;
  ReportStrayBytes(args.Source, guess.StrayBytes);
  const std::string declared = XmlDeclaredEncoding(bytes);
  if (!guess.Bom && (declared == "windows-1251" || declared == "cp1251")) {
    encoding = TextEncoding::Cp1251;
  }
  if (encoding != TextEncoding::Utf8) {
    Report(args.Source, ": ", msg::ReadInEncoding(EncodingName(encoding)));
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
    Report(args.Source, ": ", msg::ImportTooLarge(MaxImportSourceSize >> 20));
    return false;
  }
  std::string problem;
  if (!ReadWholeFile(args.Source, MaxImportSourceSize, bytes, problem)) {
    Report("trivek-bank: ", msg::CannotRead(args.Source, problem));
    return false;
  }
  if (!args.Output.empty() && SameFile(args.Source, args.Output)) {
    Report("trivek-bank: ", msg::OutputIsSource(args.Output));
    return false;
  }
  return true;
}

// The format the file was read in, what the import left out or changed, line by line, and its
// summary.
void ReportImport(const ImportArgs& args, const ImportedFile& file, const ImportResult& result) {
  if (!file.Format.empty()) Report(args.Source, ": ", msg::ReadInFormat(file.Format));
  if (!file.Notice.empty()) Report(args.Source, ": ", file.Notice);
  for (const auto& note : result.Notes) {
    Report(args.Source, ":", note.Line, ": ", note.What);
  }
  Report(ImportSummary(result));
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
      Report(args.Source, ": ", document.Error);
      return ExitFailed;
    }
    utf8 = document.Utf8;
  } else if (args.Encoding.empty() && NeedsDeclaredDecoding(declared)) {
    // KOI8-R, ISO-8859-5 and the like: read as the file declares, or refused by name.
    std::string why;
    if (!DecodeDeclared(bytes, declared, utf8, why)) {
      Report(args.Source, ": ", why);
      return ExitFailed;
    }
    Report(args.Source, ": ", msg::ReadInDeclaredEncoding(declared));
  } else {
    TextEncoding encoding = TextEncoding::Utf8;
    if (!ChooseEncoding(args, bytes, encoding)) return ExitFailed;
    if (encoding == TextEncoding::Utf8) {
      // The bytes are the text: taken over rather than copied, as a quiz file may be large.
      utf8 = std::move(bytes);
      if (utf8.starts_with("\xEF\xBB\xBF")) utf8.erase(0, 3);
    } else {
      utf8 = DecodeToUtf8(bytes, encoding);
    }
  }
  // Only the text is read from here on.
  std::string().swap(bytes);
  ImportedFile file =
      ReadImportSource(utf8, document.Kind.empty() ? FormatNamed(args.Format) : ImportFormat::List,
                       ExpatXmlParser());
  std::string().swap(utf8);
  if (!document.Kind.empty()) {
    MarkPicturesAndTables(file, document.PictureLines, document.TableLines);
    file.Format = msg::DocumentFormat(document.Kind);
  }
  ImportOptions options;
  options.DefaultTopic = args.Topic.empty() ? FileTopic(args.Source) : args.Topic;
  options.Split = args.Split;
  const ImportResult result = ApplyImportPolicy(file, options);
  if (!result.Unreadable.empty()) {
    if (!file.Format.empty()) Report(args.Source, ": ", msg::ReadInFormat(file.Format));
    Report(args.Source, ":", result.UnreadableLine, ": ", result.Unreadable);
    return ExitFailed;
  }
  if (result.Imported == 0) {
    ReportImport(args, file, result);
    return ExitFailed;
  }
  // The report follows the output: a summary of what was imported is never printed for GIFT
  // that did not reach its file.
  const std::string gift = WriteImportedGift(result);
  if (args.Output.empty()) {
    std::cout << gift;
    if (!StandardOutputWritten()) return ExitFailed;
  } else if (!WriteAtomically(args.Output, std::vector<std::uint8_t>(gift.begin(), gift.end()))) {
    return ExitFailed;
  }
  ReportImport(args, file, result);
  return ExitOk;
}

int Export(const std::string& path, const std::string& format) {
  BankFileBytes bank;
  if (!LoadSoundBank(path, bank)) return ExitFailed;
  const GiftCourse course = CourseFromBank(bank);
  if (format == "aiken") {
    Report("trivek-bank: ", msg::AikenKeepsQuestionsOnly);
    std::vector<std::string> notes;
    std::cout << WriteAiken(course, &notes);
    for (const auto& note : notes) Report("trivek-bank: ", note);
  } else {
    if (!MoodleXmlKeepsEveryText(course)) {
      Report("trivek-bank: ", msg::XmlHasNoControls);
    }
    std::cout << WriteMoodleXml(course);
  }
  return StandardOutputWritten() ? ExitOk : ExitFailed;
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
      return UsageError(msg::UnknownOption(arg));
    } else if (parsed.Source.empty()) {
      parsed.Source = arg;
    } else {
      return UsageError(msg::ImportOneSource);
    }
    if (!ok) return UsageError(msg::WrongValue(arg));
  }
  if (parsed.Source.empty()) return UsageError(msg::ImportNeedsSource);
  return Import(parsed);
}

int RunExport(const std::vector<std::string>& args) {
  std::string bank, format;
  for (std::size_t k = 1; k < args.size(); ++k) {
    if (args[k] == "--format" && k + 1 < args.size()) {
      format = args[++k];
    } else if (args[k].starts_with("-")) {
      return UsageError(msg::UnknownOption(args[k]));
    } else if (bank.empty()) {
      bank = args[k];
    } else {
      return UsageError(msg::ExportOneBank);
    }
  }
  if (bank.empty() || !OneOf(format, {"aiken", "moodle-xml"})) {
    return UsageError(msg::ExportArguments);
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
    if (arg.starts_with("-") && arg != "-o") return UsageError(msg::UnknownOption(arg));
  }
  if (rest.size() != 3) return UsageError(msg::BuildArguments);
  if (rest[1] == "-o") return Build(rest[0], rest[2], force);
  if (rest[0] == "-o") return Build(rest[2], rest[1], force);
  return UsageError(msg::BuildArguments);
}

// dump BANK, check BANK.
int RunBankCommand(const std::vector<std::string>& args) {
  const std::string& command = args[0];
  if (args.size() == 2 && args[1].starts_with("-")) return UsageError(msg::UnknownOption(args[1]));
  if (args.size() != 2) return UsageError(msg::TakesOneBank(command));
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
  if (args.empty()) return UsageError(msg::NoCommand);
  const std::string& command = args[0];
  if (command == "--help" || command == "-h") {
    std::cout << Usage;
    return ExitOk;
  }
  if (command == "--version") {
    std::cout << "trivek " << ProgramVersion << "\n";
    return ExitOk;
  }
  if (command.starts_with("-")) return UsageError(msg::UnknownOption(command));
  if (const char* help = CommandHelp(command); help && AsksForHelp(args)) {
    std::cout << help;
    return ExitOk;
  }
  if (command == "import") return RunImport(args);
  if (command == "export") return RunExport(args);
  if (command == "build") return RunBuild(args);
  if (command == "dump" || command == "check") return RunBankCommand(args);
  return UsageError(msg::UnknownCommand(command));
}

}  // namespace
}  // namespace trivek

int main(int argc, char** argv) {
  const int code = trivek::Run(std::vector<std::string>(argv + 1, argv + argc));
  // What any command printed (the help among them) must have reached its reader.
  if (code == trivek::ExitOk && !trivek::StandardOutputWritten()) return trivek::ExitFailed;
  return code;
}
