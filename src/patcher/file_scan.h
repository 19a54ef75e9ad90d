// Scanning a whole file, in one pass of overlapping reads, for the first
// unpatched sequence and, failing that, the first patched one.
#pragma once

#include <cstdint>

#include "patcher/patch_target.h"
#include "patcher/sequences.h"

namespace patcher {

enum class TScanOutcome {
  kUnpatched,  // offset: the first unpatched sequence of the file
  kPatched,    // no unpatched sequence; offset: the first patched one
  kNeither,
  kReadFailed,
};

struct TScanResult {
  TScanOutcome Outcome = TScanOutcome::kNeither;
  std::int64_t Offset = 0;  // file offset of the occurrence found
};

// Reads `file` from its start in pieces of the buffer's size (read into it,
// or shown where the file holds them already), each after the first starting
// kReadOverlap bytes before the end of the previous one, and stops at the
// first unpatched sequence. On the way it remembers the first
// patched sequence, which counts only when the whole file holds no unpatched
// one; so the file is read once whatever it holds. A failed read ends the
// scan as ReadFailed, never as one of the other outcomes.
TScanResult ScanForRepair(TPatchTarget& file, TReadBuffer& buffer);

}  // namespace patcher
