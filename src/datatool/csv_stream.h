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
  // Writes what is still held; false when any write failed (what came after
  // a failed write was not written).
  bool Finish();

 private:
  void Flush();
  TByteSink sink_;
  std::size_t width_;
  std::string pending_;
  bool failed_ = false;
};

}  // namespace datatool
