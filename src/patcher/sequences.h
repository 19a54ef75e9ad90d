// The instruction bytes the patcher looks for and writes, and the sizes of
// its file reads.
//
// The delay calibration of the Borland Pascal CRT unit divides its loop count
// by 55 (milliseconds per timer tick). The bytes below are NOT AX, NOT DX and
// the first three bytes of MOV CX,0037h; the immediate's low byte is the
// divisor. The repaired form divides by 126 (7Eh) instead, so the quotient
// fits in 16 bits on fast processors. The two differ only in their last byte.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace patcher {

using TSequence = std::array<std::uint8_t, 6>;

inline constexpr TSequence kUnpatchedSequence = {0xF7, 0xD0, 0xF7, 0xD2, 0xB9, 0x37};
inline constexpr TSequence kPatchedSequence = {0xF7, 0xD0, 0xF7, 0xD2, 0xB9, 0x7E};

// One read of the file fills at most this many bytes.
inline constexpr std::size_t kReadBufferSize = 65520;
// Each read after the first starts this many bytes before the end of the
// previous one, so an occurrence crossing the end of a read lies wholly
// inside the next one.
inline constexpr std::size_t kReadOverlap = kUnpatchedSequence.size() - 1;

// Aligned to the cache line, which the search's wide loads are quickest on.
struct alignas(64) TReadBuffer : std::array<std::uint8_t, kReadBufferSize> {};

}  // namespace patcher
