// The item analysis as the user sees it: lines of text for the terminal, or
// a table for a spreadsheet. Shares and coefficients are written with a
// decimal comma, as a Russian spreadsheet reads them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "datatool/csv_table.h"
#include "datatool/item_analysis.h"

namespace datatool {

// cp866 lines: the test and class, warnings that the items changed, then
// each item with its figures.
std::vector<std::string> AnalysisLines(const TTestAnalysis& analysis, std::uint8_t test, std::string_view className);

// A header row, then one row per item; cells in UTF-8.
std::vector<TCsvRow> AnalysisTable(const TTestAnalysis& analysis);

}  // namespace datatool
