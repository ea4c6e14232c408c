// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/ratios.h"

namespace trivek::bench {

const std::vector<Ratio>& Ratios() {
  static const std::vector<Ratio> ratios = {
      {"bank_scan_course", "BM_ScanBank/course", "BM_ReadAndXor/course",
       "scan of the course bank vs one read and one XOR pass"},
      {"bank_scan_largest", "BM_ScanBank/largest", "BM_ReadAndXor/largest",
       "scan of the largest valid bank vs one read and one XOR pass"},
      {"chooser_refresh", "BM_ChooserRefresh/full", "BM_ChooserRefresh/empty",
       "chooser lines at 96 900 answers vs none"},
      {"score", "BM_Score/full", "BM_Score/empty", "learner's score at 96 900 answers vs none"},
      {"score_sort", "BM_ChoiceByScore/worst", "BM_ChoiceByScore/best",
       "learner choice by score, 255 learners, worst order vs best"},
  };
  return ratios;
}

}  // namespace trivek::bench
