#include "patcher/find_sequence.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

// The plain search scans for the sequence's first byte and compares the rest
// at each hit, going on after the hit when they differ. In machine code that
// first byte is common (about one byte in 256), so stopping at each of them
// is slow. Where the processor allows, many places are therefore tried at
// once: a place is a candidate only when both its first and its last byte
// match, and only candidates are compared in full, in order, so the result is
// the same first occurrence that the plain search finds. The plain search
// takes the places that are left at the end.

namespace patcher {

namespace {

struct TSearch {
  const std::uint8_t* Start;      // the buffer
  const std::uint8_t* LastStart;  // the last place where a whole occurrence fits
  std::span<const std::uint8_t> Sequence;
};

// Whether the bytes at `place` match the sequence between its first and its
// last byte; the two ends are already known to match.
bool MiddleMatches(const TSearch& search, const std::uint8_t* place) {
  const auto& sequence = search.Sequence;
  return sequence.size() <= 2 || std::memcmp(place + 1, sequence.data() + 1, sequence.size() - 2) == 0;
}

// The first candidate of `candidates` (bit i for the place `from` + i) that
// is a whole occurrence.
template <typename TMask>
std::optional<std::size_t> FirstMatchingCandidate(const TSearch& search, const std::uint8_t* from, TMask candidates) {
  while (candidates != 0) {
    const std::uint8_t* place = from + __builtin_ctzll(candidates);
    if (MiddleMatches(search, place)) return static_cast<std::size_t>(place - search.Start);
    candidates &= candidates - 1;
  }
  return std::nullopt;
}

std::optional<std::size_t> PlainSearchFrom(const TSearch& search, const std::uint8_t* from) {
  const auto& sequence = search.Sequence;
  while (from <= search.LastStart) {
    const auto remaining = static_cast<std::size_t>(search.LastStart - from) + 1;
    const auto* hit = static_cast<const std::uint8_t*>(std::memchr(from, sequence[0], remaining));
    if (hit == nullptr) return std::nullopt;
    if (std::memcmp(hit + 1, sequence.data() + 1, sequence.size() - 1) == 0)
      return static_cast<std::size_t>(hit - search.Start);
    from = hit + 1;
  }
  return std::nullopt;
}

#if defined(__x86_64__)

// Sixteen places at a time; every x86-64 processor has SSE2. Moves `cursor`
// on past the places it has ruled out.
std::optional<std::size_t> SearchBy16(const TSearch& search, const std::uint8_t*& cursor) {
  const std::uint8_t* from = cursor;
  const std::uint8_t* const lastStart = search.LastStart;
  const std::size_t lastOffset = search.Sequence.size() - 1;
  const __m128i firstBytes = _mm_set1_epi8(static_cast<char>(search.Sequence.front()));
  const __m128i lastBytes = _mm_set1_epi8(static_cast<char>(search.Sequence.back()));
  // Sixteen places from `from` need the bytes up to from + 15 + lastOffset.
  while (lastStart - from >= 15) {
    const __m128i heads = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    const __m128i tails = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + lastOffset));
    const auto candidates = static_cast<std::uint32_t>(
        _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(heads, firstBytes), _mm_cmpeq_epi8(tails, lastBytes))));
    if (candidates != 0)
      if (const auto found = FirstMatchingCandidate(search, from, candidates)) return found;
    from += 16;
  }
  cursor = from;
  return std::nullopt;
}

// On processors with AVX2: thirty-two places per vector, and 128 per round.
// Most rounds hold no candidate, which one test of the four vectors merged
// tells; only then are the candidates picked out, sixty-four at a time.
__attribute__((target("avx2"))) inline __m256i CandidatesAt(const std::uint8_t* from, std::size_t lastOffset,
                                                            __m256i firstBytes, __m256i lastBytes) {
  const __m256i heads = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from));
  const __m256i tails = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + lastOffset));
  return _mm256_and_si256(_mm256_cmpeq_epi8(heads, firstBytes), _mm256_cmpeq_epi8(tails, lastBytes));
}

__attribute__((target("avx2"))) inline std::uint64_t MaskOf(__m256i low, __m256i high) {
  return std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(low))} |
         (std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(high))} << 32);
}

// The rare round that holds a candidate: its places are looked at again,
// out of the way of the loop, whose registers stay free for it.
__attribute__((target("avx2"), noinline)) std::optional<std::size_t> FirstOccurrenceIn128(const TSearch& search,
                                                                                          const std::uint8_t* from) {
  const std::size_t lastOffset = search.Sequence.size() - 1;
  const __m256i firstBytes = _mm256_set1_epi8(static_cast<char>(search.Sequence.front()));
  const __m256i lastBytes = _mm256_set1_epi8(static_cast<char>(search.Sequence.back()));
  for (int half = 0; half < 2; ++half, from += 64) {
    const std::uint64_t candidates = MaskOf(CandidatesAt(from, lastOffset, firstBytes, lastBytes),
                                            CandidatesAt(from + 32, lastOffset, firstBytes, lastBytes));
    if (const auto found = FirstMatchingCandidate(search, from, candidates)) return found;
  }
  return std::nullopt;
}

__attribute__((target("avx2"))) std::optional<std::size_t> SearchBy128(const TSearch& search,
                                                                       const std::uint8_t*& cursor) {
  const std::uint8_t* from = cursor;
  const std::uint8_t* const lastStart = search.LastStart;
  const std::size_t lastOffset = search.Sequence.size() - 1;
  const __m256i firstBytes = _mm256_set1_epi8(static_cast<char>(search.Sequence.front()));
  const __m256i lastBytes = _mm256_set1_epi8(static_cast<char>(search.Sequence.back()));
  while (lastStart - from >= 127) {
    const __m256i a = CandidatesAt(from, lastOffset, firstBytes, lastBytes);
    const __m256i b = CandidatesAt(from + 32, lastOffset, firstBytes, lastBytes);
    const __m256i c = CandidatesAt(from + 64, lastOffset, firstBytes, lastBytes);
    const __m256i d = CandidatesAt(from + 96, lastOffset, firstBytes, lastBytes);
    const __m256i any = _mm256_or_si256(_mm256_or_si256(a, b), _mm256_or_si256(c, d));
    if (!_mm256_testz_si256(any, any))
      if (const auto found = FirstOccurrenceIn128(search, from)) return found;
    from += 128;
  }
  cursor = from;
  return std::nullopt;
}

bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

#endif

}  // namespace

std::optional<std::size_t> FindSequence(std::span<const std::uint8_t> sequence, std::span<const std::uint8_t> buffer,
                                        std::size_t count) {
  count = std::min(count, buffer.size());
  if (sequence.empty() || count < sequence.size()) return std::nullopt;

  const TSearch search{buffer.data(), buffer.data() + (count - sequence.size()), sequence};
  const std::uint8_t* from = search.Start;
#if defined(__x86_64__)
  if (HasAvx2())
    if (const auto found = SearchBy128(search, from)) return found;
  if (const auto found = SearchBy16(search, from)) return found;
#endif
  return PlainSearchFrom(search, from);
}

}  // namespace patcher
