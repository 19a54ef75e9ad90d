#include "datatool/csv_table.h"

#include <algorithm>

#include "platform/cp866.h"

namespace datatool {
namespace {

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

// Whether a cell must be put in quotes; byte by byte, as cells are short.
bool NeedsQuotes(std::string_view text) {
  bool found = false;
  for (const char c : text) found |= c == ';' || c == '"' || c == '\r' || c == '\n';
  return found;
}

// Appends `text`, neutralised and quoted where needed, each piece of it
// through `append`. The marks that decide both are ASCII, the same bytes in
// cp866 as in UTF-8, so a cell in either is judged on its own bytes.
template <typename TAppend>
void AppendCellWith(std::string& bytes, std::string_view text, TAppend append) {
  const bool formula = LooksLikeFormula(text);
  if (!NeedsQuotes(text)) {
    if (formula) bytes.push_back('\'');
    append(bytes, text);
    return;
  }
  bytes.push_back('"');
  if (formula) bytes.push_back('\'');
  // Each quote doubled: the text up to and with it, then the quote again.
  for (std::size_t quote = text.find('"'); quote != std::string_view::npos; quote = text.find('"')) {
    append(bytes, text.substr(0, quote + 1));
    bytes.push_back('"');
    text.remove_prefix(quote + 1);
  }
  append(bytes, text);
  bytes.push_back('"');
}

}  // namespace

void AppendCsvCell(std::string& bytes, std::string_view text) {
  AppendCellWith(bytes, text, [](std::string& out, std::string_view piece) { out.append(piece); });
}

void AppendCp866CsvCell(std::string& bytes, std::string_view text) {
  AppendCellWith(bytes, text, [](std::string& out, std::string_view piece) { cp866::AppendAsUtf8(out, piece); });
}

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
