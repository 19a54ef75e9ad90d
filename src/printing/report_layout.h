// Where the characters of a printed report fall on the sheets of a line
// printer: the raw bytes as the printer would take them, read for a document
// instead of paper. Text is cp866; ESC E and ESC F switch emphasized print on
// and off, CR returns to the start of the line, LF starts a new line, a form
// feed starts a new sheet; other control codes print nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr int kReportColumns = 80;
inline constexpr int kReportLinesPerPage = 64;

// Consecutive characters of one line in one face.
struct TReportRun {
  int Line = 0;
  int Column = 0;
  bool Emphasized = false;
  std::u32string Text;
};

struct TReportPage {
  std::vector<TReportRun> Runs;
};

// The sheets that come out: every sheet with print on it, and every sheet a
// form feed ejects; at least one.
std::vector<TReportPage> LayOutReport(std::string_view bytes);

}  // namespace platform
