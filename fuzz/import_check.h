// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What every import must give, whatever the bytes: GIFT that build takes whole, holding
// exactly the questions the summary counts, and that import takes back unchanged.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/1_base/source_encoding.h"
#include "core/2_bank/bank_writer.h"
#include "core/2_bank/exchange/bank_export.h"
#include "core/2_bank/exchange/import_policy.h"
#include "core/2_bank/exchange/import_source.h"
#include "core/2_bank/exchange/import_writer.h"
#include "core/2_bank/gift.h"
#include "exchange_io/expat_xml_parser.h"
#include "fuzz_check.h"

namespace trivek::fuzz {

inline std::size_t QuestionCount(const GiftCourse& course) {
  std::size_t count = 0;
  for (const auto& topic : course.Topics) count += topic.Questions.size();
  return count;
}

// A bank exported as Moodle XML and imported again builds to the same bytes, when XML can hold
// its texts at all.
inline void CheckMoodleXmlRoundTrip(const std::vector<std::uint8_t>& bank) {
  if (!MoodleXmlKeepsEveryText(CourseFromBank(bank))) return;
  ImportOptions options;
  options.DefaultTopic = "Тема";
  const ImportResult back =
      ApplyImportPolicy(ReadImportSource(WriteMoodleXml(CourseFromBank(bank)),
                                         ImportFormat::MoodleXml, ExpatXmlParser()),
                        options);
  std::vector<std::uint8_t> rebuilt;
  std::vector<SourceProblem> problems;
  FUZZ_CHECK(BuildBankFromGift(WriteImportedGift(back), rebuilt, problems));
  FUZZ_CHECK(rebuilt == bank);
}

inline void CheckImport(std::string_view bytes, ImportFormat format) {
  const EncodingGuess guess = GuessEncoding(bytes);
  const std::string utf8 = DecodeToUtf8(bytes, guess.Encoding);
  ImportOptions options;
  options.DefaultTopic = "Тема";
  options.Split = !bytes.empty() && (bytes.front() & 1);
  const ExpatXmlParser xml;
  const ImportResult result = ApplyImportPolicy(ReadImportSource(utf8, format, xml), options);
  FUZZ_CHECK(result.Imported >= 0 && result.Imported <= result.Read);
  if (result.Imported == 0) return;
  const std::string gift = WriteImportedGift(result);

  std::vector<std::uint8_t> bank;
  std::vector<SourceProblem> problems;
  FUZZ_CHECK(BuildBankFromGift(gift, bank, problems));
  FUZZ_CHECK(QuestionCount(CourseFromBank(bank)) == static_cast<std::size_t>(result.Imported));

  const ImportResult again =
      ApplyImportPolicy(ReadImportSource(gift, ImportFormat::Gift, xml), options);
  FUZZ_CHECK(again.Imported == result.Imported);
  std::vector<std::uint8_t> rebuilt;
  FUZZ_CHECK(BuildBankFromGift(WriteImportedGift(again), rebuilt, problems));
  FUZZ_CHECK(rebuilt == bank);

  // What export writes for a platform, import takes back to the same bank.
  CheckMoodleXmlRoundTrip(bank);
}

}  // namespace trivek::fuzz
