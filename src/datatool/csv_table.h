// A table written as a CSV file that a spreadsheet opens by double click
// under a Russian locale: UTF-8 with a byte-order mark, ";" between cells,
// CR LF after every row, and the quoting of RFC 4180 (a cell holding ";",
// a quote, CR or LF is put in quotes, its quotes doubled). Every row has the
// width of the widest one, shorter rows being filled with empty cells.
//
// A cell whose text a spreadsheet would take for a formula (one that begins
// with "=", "+", "-" or "@", or a tab or CR) gets a leading apostrophe, so a
// pupil's typed answer can never run as a formula; a number such as "-5",
// and a lone sign such as the "+" of a right answer, are left as they are.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace datatool {

using TCsvRow = std::vector<std::string>;  // cells in UTF-8

// The bytes of the CSV file that holds `rows`.
std::string CsvBytes(const std::vector<TCsvRow>& rows);

// The same written a row at a time: the file begins with the byte-order
// mark, then each row, filled with empty cells up to `width`.
inline constexpr std::string_view kCsvByteOrderMark = "\xEF\xBB\xBF";
void AppendCsvRow(std::string& bytes, const TCsvRow& row, std::size_t width);

// One cell as the file holds it: neutralised and quoted where needed.
std::string CsvCell(std::string_view text);
// The same appended to `bytes`: of a cell in UTF-8, and of one in cp866,
// which goes into the file as UTF-8.
void AppendCsvCell(std::string& bytes, std::string_view text);
void AppendCp866CsvCell(std::string& bytes, std::string_view text);

}  // namespace datatool
