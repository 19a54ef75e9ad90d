#include "datatool/csv_table.h"

#include <algorithm>

namespace datatool {
namespace {

constexpr std::string_view kRowEnd = "\r\n";

// A plain number, optionally signed, with digits and at most one decimal
// point or comma: the spreadsheet reads it as a number, never as a formula.
bool IsPlainNumber(std::string_view text) {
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

namespace {

// Appends `text` as the file holds it: neutralised and quoted where needed.
void AppendCsvCell(std::string& bytes, std::string_view text) {
  const bool formula = LooksLikeFormula(text);
  if (text.find_first_of(";\"\r\n") == std::string_view::npos) {
    if (formula) bytes.push_back('\'');
    bytes.append(text);
    return;
  }
  bytes.push_back('"');
  if (formula) bytes.push_back('\'');
  for (const char c : text) {
    if (c == '"') bytes.push_back('"');
    bytes.push_back(c);
  }
  bytes.push_back('"');
}

}  // namespace

std::string CsvCell(std::string_view text) {
  std::string cell;
  AppendCsvCell(cell, text);
  return cell;
}

void AppendCsvRow(std::string& bytes, const TCsvRow& row, std::size_t width) {
  for (std::size_t column = 0; column < width; ++column) {
    if (column > 0) bytes.push_back(';');
    if (column < row.size()) AppendCsvCell(bytes, row[column]);
  }
  bytes.append(kRowEnd);
}

std::string CsvBytes(const std::vector<TCsvRow>& rows) {
  std::size_t width = 0;
  for (const TCsvRow& row : rows) width = std::max(width, row.size());
  std::string bytes(kCsvByteOrderMark);
  for (const TCsvRow& row : rows) AppendCsvRow(bytes, row, width);
  return bytes;
}

}  // namespace datatool
