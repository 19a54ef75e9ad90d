/*
 * Sums up a class in two passes: the rows are first folded by pupil, so that several sessions
 * count once, and the totals are then taken from the one row kept for each.
 */
#include "printing/report_summary.h"

#include <map>
#include <string>

namespace printing {

TReportSummary SummaryOf(const std::vector<platform::TPupilRow>& rows) {
  TReportSummary summary;
  std::map<std::string, const platform::TPupilRow*> latestMarked;
  std::map<std::string, bool> tookIt;
  for (const platform::TPupilRow& row : rows) {
    tookIt[row.Pupil] = tookIt[row.Pupil] || row.HasSession;
    const bool marked = row.Mark.size() == 1 && row.Mark[0] >= '1' && row.Mark[0] <= '5';
    if (!row.HasSession || !marked) continue;
    const platform::TPupilRow*& latest = latestMarked[row.Pupil];
    // A later session without a mark never gets here, so it does not displace an earlier marked
    // one. On equal attempts the later row wins.
    if (!latest || row.Attempt >= latest->Attempt) latest = &row;
  }
  summary.Pupils = static_cast<int>(tookIt.size());
  for (const auto& [pupil, took] : tookIt) summary.TookIt += took ? 1 : 0;
  double markSum = 0, shareSum = 0;
  int shared = 0;
  for (const auto& [pupil, row] : latestMarked) {
    const int mark = row->Mark[0] - '0';
    ++summary.Marked;
    markSum += mark;
    // Mark 5 goes to index 0, 2 to 3, and 1 also to 3, though the average still adds it as 1.
    ++summary.MarkCounts[static_cast<std::size_t>(5 - std::max(mark, 2))];
    // 7500 thousandths of 10 possible points make 75 percent. Rows without points are left out of
    // the divisor too.
    if (row->Points && row->Points->Possible > 0) {
      shareSum += 100.0 * static_cast<double>(row->Points->Thousandths()) /
                  (1000.0 * static_cast<double>(row->Points->Possible));
      ++shared;
    }
  }
  if (summary.Marked > 0) summary.AverageMark = markSum / summary.Marked;
  if (shared > 0) summary.AverageShare = shareSum / shared;
  return summary;
}

}  // namespace printing
