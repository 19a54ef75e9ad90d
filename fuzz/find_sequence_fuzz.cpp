// The patcher's search for a byte sequence in a buffer, against the plain
// search of the standard library.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "fuzz_input.h"
#include "patcher/find_sequence.h"
#include "patcher/sequences.h"
#include "require.h"

using fuzzing::Require;

namespace {

// The reference answer for FindSequence: the start of the first occurrence within the first count
// bytes, or nullopt.
std::optional<std::size_t> PlainSearch(std::span<const std::uint8_t> sequence, std::span<const std::uint8_t> buffer,
                                       std::size_t count) {
  // count comes from the input and may exceed the buffer, so it is cut before end is formed from
  // it.
  count = std::min(count, buffer.size());
  // std::search reports an empty sequence as found at the start, whereas here it counts as not
  // found.
  if (sequence.empty() || count < sequence.size()) return std::nullopt;
  const auto end = buffer.begin() + static_cast<std::ptrdiff_t>(count);
  const auto found = std::search(buffer.begin(), end, sequence.begin(), sequence.end());
  if (found == end) return std::nullopt;
  return static_cast<std::size_t>(found - buffer.begin());
}

void Check(std::span<const std::uint8_t> sequence, std::span<const std::uint8_t> buffer, std::size_t count) {
  Require(patcher::FindSequence(sequence, buffer, count) == PlainSearch(sequence, buffer, count));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::TFuzzInput input(data, size);
  const std::size_t sequenceLength = input.TakeByte() % 17;
  const std::size_t count = input.TakeUint16();
  const auto sequenceBytes = input.TakeBytes(sequenceLength);
  const auto bufferBytes = input.TakeRest();
  // Copies of exactly their size, so a read past either end is caught.
  const std::vector<std::uint8_t> sequence(sequenceBytes.begin(), sequenceBytes.end());
  const std::vector<std::uint8_t> buffer(bufferBytes.begin(), bufferBytes.end());

  Check(sequence, buffer, count);
  Check(sequence, buffer, buffer.size());
  Check(patcher::kUnpatchedSequence, buffer, buffer.size());
  Check(patcher::kPatchedSequence, buffer, count);
  return 0;
}
