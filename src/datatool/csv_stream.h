// A CSV file (csv_table.h) written a row at a time to a sink of bytes, in
// pieces of some tens of kilobytes, so that a table of any length never
// lies in memory whole.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "datatool/csv_table.h"

namespace datatool {

// Takes the next bytes of the file; false when they could not be written.
using TByteSink = std::function<bool(std::string_view bytes)>;

class TCsvStream {
 public:
  // Every row is filled with empty cells up to `width`.
  TCsvStream(TByteSink sink, std::size_t width);
  void Row(const TCsvRow& row);
  // The same row written cell by cell straight into the file's bytes, with
  // no cell held on its own: cells in UTF-8, in cp866 (written as UTF-8),
  // numbers and empty ones, then the row's end, which fills it up to the
  // width. Cells beyond the width are left out.
  void Cell(std::string_view text);
  void Cp866Cell(std::string_view text);
  void NumberCell(long long number);
  void EmptyCells(std::size_t count);
  void EndRow();
  // Writes what is still held; false when any write failed (what came after
  // a failed write was not written).
  bool Finish();

 private:
  void Flush();
  // Starts the next cell of the row; false when the row is full.
  bool NextCell();
  TByteSink sink_;
  std::size_t width_;
  std::size_t cellsInRow_ = 0;
  std::string pending_;
  bool failed_ = false;
};

}  // namespace datatool
