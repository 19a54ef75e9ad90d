// Searching a buffer for a byte sequence.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace patcher {

// The offset of the first place in the first `count` bytes of `buffer` where
// the whole of `sequence` occurs. None when there is no such place, when
// `count` is 0, when the sequence is empty or longer than `count`. A `count`
// beyond the end of the buffer is cut to the buffer's size.
std::optional<std::size_t> FindSequence(std::span<const std::uint8_t> sequence, std::span<const std::uint8_t> buffer,
                                        std::size_t count);

}  // namespace patcher
