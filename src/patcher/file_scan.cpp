#include "patcher/file_scan.h"

#include <algorithm>
#include <optional>
#include <span>

#include "patcher/find_sequence.h"

namespace patcher {

namespace {

// The two sequences differ only in their last byte: the search is for the
// bytes they share, and the byte after each hit tells which one it is.
constexpr std::size_t kSharedLength = kUnpatchedSequence.size() - 1;
constexpr std::span<const std::uint8_t> kSharedBytes{kUnpatchedSequence.data(), kSharedLength};
static_assert(kPatchedSequence.size() == kUnpatchedSequence.size());
static_assert(std::equal(kUnpatchedSequence.begin(), kUnpatchedSequence.begin() + kSharedLength,
                         kPatchedSequence.begin()));
static_assert(kUnpatchedSequence.back() != kPatchedSequence.back());

struct TReadScan {
  std::optional<std::size_t> Unpatched;  // the first unpatched sequence of the read
  std::optional<std::size_t> Patched;    // the first patched one before it
};

// Looks through the bytes of one read for whole occurrences.
TReadScan ScanRead(std::span<const std::uint8_t> piece) {
  TReadScan scan;
  const std::size_t count = piece.size();
  if (count < kUnpatchedSequence.size()) return scan;
  // A hit of the shared bytes within the first count - 1 bytes leaves room
  // for the last byte, so the whole occurrence lies inside the read.
  const std::size_t searched = count - 1;
  std::size_t from = 0;
  while (from + kSharedLength <= searched) {
    const auto hit = FindSequence(kSharedBytes, piece.subspan(from), searched - from);
    if (!hit) break;
    const std::size_t place = from + *hit;
    const std::uint8_t last = piece[place + kSharedLength];
    if (last == kUnpatchedSequence.back()) {
      scan.Unpatched = place;
      break;
    }
    if (last == kPatchedSequence.back() && !scan.Patched) scan.Patched = place;
    from = place + 1;
  }
  return scan;
}

}  // namespace

TScanResult ScanForRepair(TPatchTarget& file, TReadBuffer& buffer) {
  std::optional<std::int64_t> firstPatched;
  std::int64_t readPosition = 0;
  while (true) {
    const auto piece = file.ReadPiece(readPosition, buffer);
    if (!piece) return {TScanOutcome::kReadFailed, 0};
    const std::int64_t readStart = readPosition;
    readPosition += static_cast<std::int64_t>(piece->size()) - static_cast<std::int64_t>(kReadOverlap);
    // Each read begins with the places the previous one could not hold
    // whole, so no place is looked at twice and the first hit is the first
    // of the file.
    const TReadScan scan = ScanRead(*piece);
    if (scan.Patched && !firstPatched) firstPatched = readStart + static_cast<std::int64_t>(*scan.Patched);
    if (scan.Unpatched) return {TScanOutcome::kUnpatched, readStart + static_cast<std::int64_t>(*scan.Unpatched)};
    if (piece->size() != buffer.size()) break;
  }
  if (firstPatched) return {TScanOutcome::kPatched, *firstPatched};
  return {TScanOutcome::kNeither, 0};
}

}  // namespace patcher
