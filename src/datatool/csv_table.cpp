/*
 * Builds the whole CSV file in memory. CsvBytes measures the widest row first, then passes each
 * existing cell through CsvCell, which guards against formulas before it quotes.
 */
#include "datatool/csv_table.h"

#include <algorithm>

namespace datatool {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kRowEnd = "\r\n";

// A plain number, optionally signed, with digits and at most one decimal
// point or comma: the spreadsheet reads it as a number, never as a formula.
bool IsPlainNumber(std::string_view text) {
  // Only one sign is removed, so "-0,75" counts as a number but "--5" does not. "1.2.3" fails at
  // its second separator, and "-." fails for want of a digit.
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
  if (text.empty()) return false;
  int separators = 0;
  bool digit = false;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if ((c == '.' || c == ',') && ++separators == 1) {
    } else {
      return false;
    }
  }
  return digit;
}

bool LooksLikeFormula(std::string_view text) {
  if (text.empty()) return false;
  if (text == "+" || text == "-") return false;  // a lone sign computes nothing
  switch (text[0]) {
    case '=':
    case '@':
    case '\t':
    case '\r': return true;
    case '+':
    case '-': return !IsPlainNumber(text);
    default: return false;
  }
}

}  // namespace

std::string CsvCell(std::string_view text) {
  std::string cell;
  // The apostrophe goes in before the quoting, so that it ends up inside the quotes: =A1;B1
  // becomes "'=A1;B1".
  if (LooksLikeFormula(text)) cell.push_back('\'');
  cell.append(text);
  if (cell.find_first_of(";\"\r\n") == std::string::npos) return cell;
  std::string quoted = "\"";
  for (const char c : cell) {
    if (c == '"') quoted.push_back('"');
    quoted.push_back(c);
  }
  quoted.push_back('"');
  return quoted;
}

std::string CsvBytes(const std::vector<TCsvRow>& rows) {
  std::size_t width = 0;
  for (const TCsvRow& row : rows) width = std::max(width, row.size());
  std::string bytes(kByteOrderMark);
  for (const TCsvRow& row : rows) {
    // Missing cells still get their separator: in a table three cells wide, a row of a and b is
    // written as a;b; with nothing after the last one.
    for (std::size_t column = 0; column < width; ++column) {
      if (column > 0) bytes.push_back(';');
      if (column < row.size()) bytes.append(CsvCell(row[column]));
    }
    bytes.append(kRowEnd);
  }
  return bytes;
}

}  // namespace datatool
