// SPDX-License-Identifier: GPL-3.0-or-later
// How the readers' time grows with the input, for the shapes that once took the square of it:
// each shape is read at two sizes, four times apart, and the growth of the time printed (about
// 4 when the time is linear in the input, 16 when it is quadratic). The last line holds the
// growths alone, name=value, for a script to read.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "core/2_bank/bank_writer.h"
#include "core/2_bank/exchange/import_policy.h"
#include "core/2_bank/exchange/import_source.h"
#include "core/2_bank/exchange/import_writer.h"
#include "core/2_bank/gift.h"
#include "exchange_io/expat_xml_parser.h"

namespace trivek::bench {
namespace {

struct Shape {
  const char* Name;
  const char* What;
  std::function<std::string(int)> Make;  // the input of n units
  int Units;                             // n of the smaller size
  bool Build;                            // read by build, else by import
};

std::string Repeated(const std::string& unit, int n) {
  std::string out;
  out.reserve(unit.size() * static_cast<std::size_t>(n));
  for (int k = 0; k < n; ++k) out += unit;
  return out;
}

const std::vector<Shape>& Shapes() {
  static const std::vector<Shape> shapes = {
      {"gift_open_brace", "import: open braces, each followed by 100 blank lines",
       [](int n) { return Repeated("Q {\n" + std::string(100, '\n'), n); }, 2000, false},
      {"gift_one_title", "import --split: categories whose titles agree in their first 80 bytes",
       [](int n) {
         std::string out;
         for (int k = 0; k < n; ++k) {
           out += "$CATEGORY: " + Repeated("Тема ", 20) + std::to_string(k) +
                  "\n\nQ {=a ~b ~c ~d}\n\n";
         }
         return out;
       },
       500, false},
      {"gift_categories", "import: categories of different paths and the same last part",
       [](int n) {
         std::string out;
         for (int k = 0; k < n; ++k) {
           out += "$CATEGORY: p" + std::to_string(k) + "/Тема\n\nQ {=a ~b ~c ~d}\n\n";
         }
         return out;
       },
       1000, false},
      {"build_many_questions", "build (refused): one topic of many questions",
       [](int n) { return "$CATEGORY: Т\n\n" + Repeated("Вопрос {=а ~б ~в ~г}\n\n", n); }, 10000,
       true},
      {"build_one_line", "build (refused): one line of text without braces",
       [](int n) { return std::string(static_cast<std::size_t>(n) * 100, 'x'); }, 5000, true},
  };
  return shapes;
}

double SecondsToRead(const Shape& shape, const std::string& input) {
  const auto start = std::chrono::steady_clock::now();
  if (shape.Build) {
    std::vector<std::uint8_t> bank;
    std::vector<SourceProblem> problems;
    BuildBankFromGift(input, bank, problems);
  } else {
    ImportOptions options;
    options.DefaultTopic = "Тема";
    options.Split = true;
    const ImportResult result =
        ApplyImportPolicy(ReadImportSource(input, ImportFormat::Detect, ExpatXmlParser()), options);
    if (result.Imported > 0) WriteImportedGift(result);
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The median of five reads.
double MedianSeconds(const Shape& shape, const std::string& input) {
  std::vector<double> times;
  for (int k = 0; k < 5; ++k) times.push_back(SecondsToRead(shape, input));
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace
}  // namespace trivek::bench

int main() {
  using namespace trivek::bench;
  std::string summary;
  for (const Shape& shape : Shapes()) {
    const std::string small = shape.Make(shape.Units), large = shape.Make(shape.Units * 4);
    const double first = MedianSeconds(shape, small), second = MedianSeconds(shape, large);
    const double growth = second / std::max(first, 1e-9);
    std::printf("%-22s %8.1f KB %9.3f ms -> %8.1f KB %9.3f ms: x%5.1f  (%s)\n", shape.Name,
                static_cast<double>(small.size()) / 1024, first * 1000,
                static_cast<double>(large.size()) / 1024, second * 1000, growth, shape.What);
    char figure[64];
    std::snprintf(figure, sizeof figure, "%s%s=%.1f", summary.empty() ? "" : " ", shape.Name,
                  growth);
    summary += figure;
  }
  std::printf("%s\n", summary.c_str());
  return 0;
}
