// trivek-bank: builds a question bank from the course's GIFT source, writes a bank back as GIFT,
// and checks a bank the way the program does at start-up.

#include <sys/stat.h>
#include <unistd.h>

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
#include "core/2_bank/bank_reader.h"
#include "core/2_bank/bank_writer.h"
#include "core/2_bank/gift.h"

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
    "  trivek-bank --help                      show this text\n"
    "Exit codes: 0 done, 1 the source or the bank is at fault, 2 wrong arguments.\n";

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
  const TCourse course = ParseGift(text, problems);
  if (!problems.empty()) {
    PrintSourceProblems(source, problems);
    return ExitFailed;
  }
  std::vector<std::uint8_t> bank;
  if (!WriteBank(course, bank, problems)) {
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

int Run(const std::vector<std::string>& args) {
  if (args.empty()) return UsageError("no command given");
  const std::string& command = args[0];
  if (command == "--help" || command == "-h") {
    std::cout << Usage;
    return ExitOk;
  }
  if (command == "build") {
    if (args.size() != 4) return UsageError("build takes SOURCE.gift -o BANK");
    if (args[2] == "-o") return Build(args[1], args[3]);
    if (args[1] == "-o") return Build(args[3], args[2]);
    return UsageError("build takes SOURCE.gift -o BANK");
  }
  if (command == "dump" || command == "check") {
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
