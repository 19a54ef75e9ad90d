#include "patcher/file_scan.h"

#include "patcher/find_sequence.h"

namespace patcher {

TScanResult ScanForSequence(TPatchTarget& file, TReadBuffer& buffer, std::span<const std::uint8_t> sequence) {
  std::int64_t readPosition = 0;
  while (true) {
    const auto count = file.ReadAt(readPosition, buffer);
    if (!count || *count > buffer.size()) return {TScanOutcome::ReadFailed, 0};
    const std::int64_t readStart = readPosition;
    readPosition += static_cast<std::int64_t>(*count) - static_cast<std::int64_t>(kReadOverlap);
    if (const auto found = FindSequence(sequence, buffer, *count))
      return {TScanOutcome::Found, readStart + static_cast<std::int64_t>(*found)};
    if (*count != buffer.size()) return {TScanOutcome::Absent, 0};
  }
}

}  // namespace patcher
