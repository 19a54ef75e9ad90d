// The summary under a class's table: of each pupil who took the test, the
// latest session that gave a mark counts (a mark of 1 with the 2s); the
// average mark and share are theirs.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "printers/designed_report.h"

namespace printing {

struct TReportSummary {
  int Pupils = 0;                      // every pupil listed
  int TookIt = 0;                      // with at least one session
  int Marked = 0;                      // whose sessions gave a mark
  std::array<int, 4> MarkCounts{};     // of 5, 4, 3 and 2 (with 1)
  std::optional<double> AverageMark;   // none without a mark
  std::optional<double> AverageShare;  // in percent; none without points
};

TReportSummary SummaryOf(const std::vector<platform::TPupilRow>& rows);

}  // namespace printing
