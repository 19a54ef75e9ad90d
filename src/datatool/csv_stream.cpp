/*
 * Gathers encoded rows in one buffer and hands it to the sink once a finished row brings it to 64
 * KiB. Cells must be closed by EndRow before Row is used, and Finish must come last to send the
 * remainder. After a failed write the sink is not called again.
 */
#include "datatool/csv_stream.h"

#include <charconv>
#include <iterator>
#include <utility>

namespace datatool {
namespace {

constexpr std::size_t kPieceSize = std::size_t{64} << 10;

}  // namespace

TCsvStream::TCsvStream(TByteSink sink, std::size_t width) : sink_(std::move(sink)), width_(width) {
  pending_.reserve(kPieceSize + 4096);
  pending_.append(kCsvByteOrderMark);
}

void TCsvStream::Row(const TCsvRow& row) {
  if (failed_) return;
  AppendCsvRow(pending_, row, width_);
  if (pending_.size() >= kPieceSize) Flush();
}

bool TCsvStream::NextCell() {
  // The separator precedes every cell but the first, so a full row gets none.
  if (cellsInRow_ == width_) return false;
  if (cellsInRow_++ > 0) pending_.push_back(';');
  return true;
}

void TCsvStream::Cell(std::string_view text) {
  if (NextCell()) AppendCsvCell(pending_, text);
}

void TCsvStream::Cp866Cell(std::string_view text) {
  if (NextCell()) AppendCp866CsvCell(pending_, text);
}

void TCsvStream::NumberCell(long long number) {
  if (!NextCell()) return;
  char digits[24];
  pending_.append(digits, std::to_chars(std::begin(digits), std::end(digits), number).ptr);
}

void TCsvStream::EmptyCells(std::size_t count) {
  for (std::size_t i = 0; i < count && NextCell(); ++i) {
  }
}

void TCsvStream::EndRow() {
  while (cellsInRow_ < width_) NextCell();
  cellsInRow_ = 0;
  pending_.append("\r\n");
  // Cells are still appended after a failure; dropping them here keeps the buffer from growing.
  if (failed_) pending_.clear();
  if (pending_.size() >= kPieceSize) Flush();
}

bool TCsvStream::Finish() {
  Flush();
  return !failed_;
}

void TCsvStream::Flush() {
  if (!failed_ && !pending_.empty() && !sink_(pending_)) failed_ = true;
  pending_.clear();
}

}  // namespace datatool
