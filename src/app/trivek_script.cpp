// SPDX-License-Identifier: GPL-3.0-or-later
// trivek-script [--bank FILE|none] SCRIPT: plays a scenario against the real program on Qt's
// offscreen platform, in a fresh working folder with a copy of the bank and a simulated clock.
// Exit code 0: every step held; 1: a step did not; 2: the script or the bank cannot be read, no
// working folder can be made, or the command line is wrong. --help and --version answer on standard output.
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>

#include "core/4_program/program_state.h"
#include "script/script_parser.h"
#include "trivek_version.h"
#include "ui/platform/application.h"
#include "ui/platform/program_icon.h"
#include "ui/script/script_player.h"
#include "ui/script/simulated_clock.h"
#include "ui/shell/trivek_application.h"

namespace fs = std::filesystem;

namespace {

// When no step has run for this long, the program is taken to hang.
constexpr auto HangTimeout = std::chrono::seconds(30);

struct ScriptOptions {
  std::string Bank = TRIVEK_DEMO_BANK;  // "none": start without a bank
  std::string Script;
  std::string ResultsFolder;  // empty: none
};

constexpr const char* Usage =
    "usage: trivek-script [--bank FILE|none] [--results-folder DIR] SCRIPT\n";

constexpr const char* HelpText =
    "Usage: trivek-script [--bank FILE|none] [--results-folder DIR] SCRIPT\n"
    "       trivek-script --help | --version\n"
    "Plays the test scenario SCRIPT against the real program on Qt's offscreen platform, in a\n"
    "fresh working folder with a copy of the bank and a simulated clock.\n"
    "\n"
    "  --bank FILE    the question bank to copy in as DEMO3.DAT (default: the built course)\n"
    "  --bank none    start without a bank\n"
    "  --results-folder DIR  the class's results folder the program writes its results to\n"
    "  -h, --help     show this text and exit\n"
    "  -v, --version  show the version and exit\n"
    "Exit codes: 0 every step held, 1 a step did not, 2 the script or the bank cannot be read,\n"
    "no working folder can be made in TMPDIR (else /tmp), or the command line is wrong.\n";

enum class CommandLine { Run, Help, Version, Wrong };

CommandLine ReadOptions(int argc, char** argv, ScriptOptions& options) {
  if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    return CommandLine::Help;
  }
  if (argc == 2 &&
      (std::string_view(argv[1]) == "--version" || std::string_view(argv[1]) == "-v")) {
    return CommandLine::Version;
  }
  for (int k = 1; k < argc; ++k) {
    const std::string arg = argv[k];
    if (arg == "--bank" && k + 1 < argc) {
      options.Bank = argv[++k];
    } else if (arg == "--results-folder" && k + 1 < argc) {
      options.ResultsFolder = fs::absolute(argv[++k]).string();
    } else if (options.Script.empty() && !arg.starts_with("-")) {
      options.Script = arg;
    } else {
      return CommandLine::Wrong;
    }
  }
  return options.Script.empty() ? CommandLine::Wrong : CommandLine::Run;
}

// Reads the whole script; on failure `problem` gives the system's reason.
bool ReadFile(const fs::path& path, std::string& text, std::string& problem) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) {
    problem = std::strerror(errno);
    return false;
  }
  if (S_ISDIR(info.st_mode)) {
    problem = std::strerror(EISDIR);
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    problem = "not a regular file";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    problem = std::strerror(errno);
    return false;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  if (in.bad()) {
    problem = std::strerror(errno);
    return false;
  }
  return true;
}

// The fresh working folder; removed again, whatever way the run ends.
class WorkFolder {
 public:
  // The folder is made in TMPDIR (else /tmp); when it cannot be, Problem() says why.
  WorkFolder() {
    const char* named = std::getenv("TMPDIR");
    const fs::path temp = named && *named ? fs::path(named) : fs::path("/tmp");
    std::string pattern = (temp / "trivek-script-XXXXXX").string();
    if (mkdtemp(pattern.data())) {
      path_ = pattern;
    } else {
      problem_ = "cannot make a working folder in " + temp.string() +
                 (named && *named ? " (TMPDIR)" : "") + ": " + std::strerror(errno);
    }
  }
  ~WorkFolder() { Remove(); }
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;

  const fs::path& Path() const { return path_; }
  const std::string& Problem() const { return problem_; }
  void Remove() {
    if (path_.empty()) return;
    std::error_code error;
    fs::current_path(path_.parent_path(), error);
    fs::remove_all(path_, error);
  }

 private:
  fs::path path_;
  std::string problem_;
};

// Ends the run when the program stops playing steps (a loop that never returns, a dialog
// nobody closes): a hang must fail the scenario, not stall the test suite.
class Watchdog {
 public:
  Watchdog(const trivek::ScriptPlayer& player, WorkFolder& folder)
      : thread_([this, &player, &folder] { Watch(player, folder); }) {}
  ~Watchdog() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

 private:
  void Watch(const trivek::ScriptPlayer& player, WorkFolder& folder) {
    std::unique_lock lock(mutex_);
    std::uint64_t seen = player.Progress();
    auto since = std::chrono::steady_clock::now();
    while (!wake_.wait_for(lock, std::chrono::seconds(1), [this] { return stop_; })) {
      const std::uint64_t now = player.Progress();
      if (now != seen) {
        seen = now;
        since = std::chrono::steady_clock::now();
      } else if (std::chrono::steady_clock::now() - since > HangTimeout) {
        std::cout << "\nFAILED: the program stopped answering (no step for " << HangTimeout.count()
                  << " s)" << std::endl;
        folder.Remove();
        std::_Exit(1);
      }
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::thread thread_;
};

// Standard output taken in full, or a message and false: a report that never reached its
// reader must not pass for one that did.
bool StandardOutputWritten() {
  std::cout.flush();
  if (std::cout) return true;
  std::cerr << "trivek-script: cannot write the standard output: "
            << std::strerror(errno != 0 ? errno : EIO) << '\n';
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  ScriptOptions options;
  switch (ReadOptions(argc, argv, options)) {
    case CommandLine::Help:
      std::cout << HelpText;
      return StandardOutputWritten() ? 0 : 1;
    case CommandLine::Version:
      std::cout << "trivek " << trivek::ProgramVersion << '\n';
      return StandardOutputWritten() ? 0 : 1;
    case CommandLine::Wrong:
      std::cerr << Usage;
      return 2;
    case CommandLine::Run:
      break;
  }
  const fs::path scriptPath = fs::absolute(options.Script);
  std::string text;
  std::string problem;
  if (!ReadFile(scriptPath, text, problem)) {
    std::cerr << "trivek-script: cannot read " << scriptPath.string() << ": " << problem << '\n';
    return 2;
  }
  trivek::ScriptParse script = trivek::ParseScript(text);
  if (script.ErrorLine) {
    std::cerr << scriptPath.string() << ':' << script.ErrorLine << ": " << script.Error << '\n';
    return 2;
  }

  WorkFolder folder;
  if (folder.Path().empty()) {
    std::cerr << "trivek-script: " << folder.Problem() << '\n';
    return 2;
  }
  if (options.Bank != "none") {
    std::error_code error;
    fs::copy_file(fs::absolute(options.Bank), folder.Path() / trivek::BankFileName, error);
    if (error) {
      std::cerr << "trivek-script: cannot copy the bank " << options.Bank << ": " << error.message()
                << '\n';
      return 2;
    }
  }
  fs::current_path(folder.Path());

  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  trivek::Application application(argc, argv);
  trivek::SetProgramIcon();
  trivek::SimulatedClock clock(trivek::MakeDateTime(2026, 1, 5, 9, 0, 0));
  trivek::TrivekApplication app(clock);
  app.SetResultsFolder(QString::fromStdString(options.ResultsFolder));
  trivek::ScriptPlayer player(app, clock, std::move(script.Steps),
                              {folder.Path(), scriptPath.parent_path()}, std::cout);
  Watchdog watchdog(player, folder);
  player.Start();
  const int exitCode = app.Run();
  const int result = player.Finish(exitCode);
  return StandardOutputWritten() ? result : 1;
}
