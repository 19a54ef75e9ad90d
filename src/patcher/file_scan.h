// Scanning a whole file for a sequence in overlapping reads.
#pragma once

#include <cstdint>
#include <span>

#include "patcher/patch_target.h"
#include "patcher/sequences.h"

namespace patcher {

enum class TScanOutcome { Found, Absent, ReadFailed };

struct TScanResult {
  TScanOutcome outcome = TScanOutcome::Absent;
  std::int64_t offset = 0;  // file offset of the first occurrence when found
};

// Looks for the first occurrence of `sequence` from the start of `file`,
// reading it in pieces of the buffer's size, each after the first starting
// kReadOverlap bytes before the end of the previous one. A failed read ends
// the scan as ReadFailed, never as Absent.
TScanResult ScanForSequence(TPatchTarget& file, TReadBuffer& buffer, std::span<const std::uint8_t> sequence);

}  // namespace patcher
