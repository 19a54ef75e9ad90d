// The results of a class for one test as a table for a spreadsheet, with
// typed cells: one row per line of the results list (every pupil of the
// class, each session of the test, and the pupils without one), with the
// attempt, the start of the session as a date, the points earned and
// possible, the share in percent and the mark as numbers, then one column
// per answerable item of the test with the points of its answer. A legend of
// the signs that stand for a mark follows the rows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "results/result_lines.h"
#include "results/test_sessions.h"

namespace stats {

struct TWorkbookDate {
  int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0;
  friend bool operator==(const TWorkbookDate&, const TWorkbookDate&) = default;
};

// Nothing, a text (UTF-8), a number or a date.
using TWorkbookCell = std::variant<std::monostate, std::string, double, TWorkbookDate>;
using TWorkbookRow = std::vector<TWorkbookCell>;

struct TResultsSheet {
  std::string Name;   // UTF-8: the class and the test, as a sheet may be named
  std::string Title;  // UTF-8: the class, the test and its title
  std::vector<std::string> Header;
  std::vector<TWorkbookRow> Rows;   // one per line of the list
  std::vector<std::string> Legend;  // UTF-8, one line each
};

// The sheet of `lines`, the results of the class `className` (cp866) for
// `test`, whose sessions `sessions` holds.
TResultsSheet ResultsSheet(std::string_view className, std::uint8_t test, const TResultLines& lines,
                           const TTestSessions& sessions);

// The date of a log stamp, or nothing when it names no day a spreadsheet
// holds (a damaged or a made-up stamp).
std::optional<TWorkbookDate> WorkbookDateOf(const session::TLogStamp& stamp);

}  // namespace stats
