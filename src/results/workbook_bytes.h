// A results sheet as the bytes of an Excel workbook (.xlsx, libxlsxwriter):
// the title in the first row, the header two rows below it (both bold), one
// row per line of the sheet, then the legend after an empty row. Numbers are
// numbers, dates are dates (shown as "05.03.2024 09:07"), texts are texts:
// a text that begins with "=" never becomes a formula.
#pragma once

#include <optional>
#include <string>

#include "results/results_workbook.h"

namespace stats {

// The row of the header (from 0), the first row of the table.
inline constexpr int kWorkbookHeaderRow = 2;

// The workbook's bytes; nothing, with `why` (UTF-8) set, when it could not
// be made (the library's temporary file could not be written).
std::optional<std::string> WorkbookBytes(const TResultsSheet& sheet, std::string& why);

}  // namespace stats
