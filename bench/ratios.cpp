// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/ratios.h"

namespace trivek::bench {

const std::vector<Ratio>& Ratios() {
  static const std::vector<Ratio> ratios = {
      {"bank_scan_course", "BM_ScanBank/course", "BM_ReadAndXor/course",
       "scan of the course bank vs one read and one XOR pass"},
      {"bank_scan_largest", "BM_ScanBank/largest", "BM_ReadAndXor/largest",
       "scan of the largest valid bank vs one read and one XOR pass"},
      {"chooser_refresh", "BM_ChooserRefresh/full", "BM_ChooserLines/floor",
       "chooser refresh at 96 900 answers vs its lines from titles in memory, none answered"},
      {"score", "BM_Score/full", "BM_Score/empty", "learner's score at 96 900 answers vs none"},
      {"score_sort", "BM_ChoiceByScore/worst/255", "BM_ChoiceByScore/best/255",
       "learner choice by score, 255 learners, worst order vs best"},
  };
  return ratios;
}

const std::vector<Growth>& Growths() {
  static const std::vector<Growth> growths = {
      {"score_sort_growth", "BM_ChoiceByScore/worst", "learner choice by score, worst order"},
      {"group_list_growth", "BM_GroupList", "learner choice's group pass, a group per learner"},
  };
  return growths;
}

}  // namespace trivek::bench
