#include "datatool/csv_stream.h"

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

bool TCsvStream::Finish() {
  Flush();
  return !failed_;
}

void TCsvStream::Flush() {
  if (!failed_ && !pending_.empty() && !sink_(pending_)) failed_ = true;
  pending_.clear();
}

}  // namespace datatool
