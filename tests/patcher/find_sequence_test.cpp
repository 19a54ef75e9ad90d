#include "patcher/find_sequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "patcher/sequences.h"
#include "support/param_name.h"

namespace patcher {
namespace {

// Takes int values so that the tables can list plain literals; each one is cut to its low eight
// bits.
std::vector<std::uint8_t> Bytes(std::initializer_list<int> values) {
  std::vector<std::uint8_t> bytes;
  for (int v : values) bytes.push_back(static_cast<std::uint8_t>(v));
  return bytes;
}

struct TFindCase {
  std::string what;
  std::vector<std::uint8_t> Sequence;
  std::vector<std::uint8_t> Buffer;
  std::size_t Count;
  std::optional<std::size_t> Expected;
};

void PrintTo(const TFindCase& c, std::ostream* os) { *os << c.what; }

class FindSequenceTest : public testing::TestWithParam<TFindCase> {};

TEST_P(FindSequenceTest, FindsTheFirstWholeOccurrenceInsideCount) {
  const TFindCase& c = GetParam();
  EXPECT_EQ(FindSequence(c.Sequence, c.Buffer, c.Count), c.Expected) << c.what;
}

const std::vector<std::uint8_t> kSeq = {0xF7, 0xD0, 0xF7, 0xD2, 0xB9, 0x37};

// The match has to end inside count: with the sequence at offset 1, a count of 7 just reaches its
// last byte and a count of 6 does not. An empty sequence is never found, although it would
// trivially match at 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindSequenceTest,
    testing::Values(
        TFindCase{"at the start", kSeq, Bytes({0xF7, 0xD0, 0xF7, 0xD2, 0xB9, 0x37, 0x00}), 7, 0},
        TFindCase{"in the middle", kSeq, Bytes({1, 2, 0xF7, 0xD0, 0xF7, 0xD2, 0xB9, 0x37, 0x00, 9}), 10, 2},
        TFindCase{"ending exactly at count", kSeq, Bytes({1, 0xF7, 0xD0, 0xF7, 0xD2, 0xB9, 0x37}), 7, 1},
        TFindCase{"last byte beyond count", kSeq, Bytes({1, 0xF7, 0xD0, 0xF7, 0xD2, 0xB9, 0x37}), 6, std::nullopt},
        TFindCase{"count equals the sequence length", kSeq, kSeq, 6, 0},
        TFindCase{"count less than the sequence length", kSeq, kSeq, 5, std::nullopt},
        TFindCase{"count zero", kSeq, kSeq, 0, std::nullopt}, TFindCase{"empty sequence", {}, kSeq, 6, std::nullopt},
        TFindCase{"empty buffer", kSeq, {}, 0, std::nullopt},
        TFindCase{"count beyond the buffer is cut to it", kSeq, Bytes({0xF7, 0xD0, 0xF7, 0xD2, 0xB9}), 100,
                  std::nullopt},
        TFindCase{"count beyond the buffer, sequence inside", kSeq, Bytes({0, 0xF7, 0xD0, 0xF7, 0xD2, 0xB9, 0x37}),
                  1000, 1},
        // The first byte recurs inside the sequence: after the failed try at
        // offset 0 the scan goes on from offset 1 and finds the hit at 2.
        TFindCase{"failed try overlapping the real hit", kSeq, Bytes({0xF7, 0xD0, 0xF7, 0xD0, 0xF7, 0xD2, 0xB9, 0x37}),
                  8, 2},
        TFindCase{"first of two occurrences", kSeq,
                  Bytes({0xF7, 0xD0, 0xF7, 0xD2, 0xB9, 0x37, 0xF7, 0xD0, 0xF7, 0xD2, 0xB9, 0x37}), 12, 0},
        TFindCase{"other sixth byte is no match", kSeq, Bytes({0xF7, 0xD0, 0xF7, 0xD2, 0xB9, 0x7E}), 6, std::nullopt},
        TFindCase{"only the first byte present", kSeq, Bytes({0xF7, 0xF7, 0xF7, 0xF7, 0xF7, 0xF7, 0xF7}), 7,
                  std::nullopt},
        TFindCase{"one-byte sequence", Bytes({0x37}), Bytes({1, 2, 0x37}), 3, 2}),
    testing_support::NameFromWhat());

TEST(FindSequence, TellsTheTwoPatcherSequencesApart) {
  std::vector<std::uint8_t> buffer(100, 0);
  std::copy(kPatchedSequence.begin(), kPatchedSequence.end(), buffer.begin() + 10);
  std::copy(kUnpatchedSequence.begin(), kUnpatchedSequence.end(), buffer.begin() + 50);
  EXPECT_EQ(FindSequence(kUnpatchedSequence, buffer, buffer.size()), 50u);
  EXPECT_EQ(FindSequence(kPatchedSequence, buffer, buffer.size()), 10u);
  EXPECT_EQ(FindSequence(kUnpatchedSequence, buffer, 55), std::nullopt);
}

}  // namespace
}  // namespace patcher

namespace patcher {
namespace {

// The first place where the whole sequence lies inside the first `count`
// bytes, found the slow and obvious way.
std::optional<std::size_t> FirstPlaceByHand(const std::vector<std::uint8_t>& sequence,
                                            const std::vector<std::uint8_t>& buffer, std::size_t count) {
  // Without this, std::equal on an empty range would report a match at 0, while FindSequence is
  // expected to find nothing.
  if (sequence.empty()) return std::nullopt;
  // Adding on the left avoids count - sequence.size(), which would wrap around for a count shorter
  // than the sequence. Nothing here checks count against the buffer, so the caller must keep it
  // within the buffer's size.
  for (std::size_t at = 0; at + sequence.size() <= count; ++at)
    if (std::equal(sequence.begin(), sequence.end(), buffer.begin() + static_cast<std::ptrdiff_t>(at))) return at;
  return std::nullopt;
}

// Buffers full of near misses: the first byte alone, first and last byte with
// a wrong middle, the sequence less its last byte; the real sequence at every
// place of every length up to 100, and searches cut short before it ends.
TEST(FindSequence, AgreesWithTheObviousSearchAmongNearMisses) {
  const std::vector<std::uint8_t> sequence(kUnpatchedSequence.begin(), kUnpatchedSequence.end());
  const std::vector<std::vector<std::uint8_t>> nearMisses = {
      {0xF7}, {0xF7, 0xD0, 0xF7, 0xD0, 0xB9, 0x37}, {0xF7, 0xD0, 0xF7, 0xD2, 0xB9}, {0x37}};
  for (std::size_t size = 0; size <= 100; ++size) {
    std::vector<std::uint8_t> filler(size);
    for (std::size_t i = 0; i < size;) {
      const auto& miss = nearMisses[i % nearMisses.size()];
      for (std::size_t k = 0; k < miss.size() && i < size; ++k) filler[i++] = miss[k];
      if (i < size) {
        filler[i] = static_cast<std::uint8_t>(i);
        ++i;
      }
    }
    for (std::size_t place = 0; place + sequence.size() <= size + 1; ++place) {
      std::vector<std::uint8_t> buffer = filler;
      if (place + sequence.size() <= size)
        std::copy(sequence.begin(), sequence.end(), buffer.begin() + static_cast<std::ptrdiff_t>(place));
      for (std::size_t count : {size, size > 0 ? size - 1 : 0, place + sequence.size() - 1}) {
        count = std::min(count, size);
        ASSERT_EQ(FindSequence(sequence, buffer, count), FirstPlaceByHand(sequence, buffer, count))
            << "size " << size << ", place " << place << ", count " << count;
      }
    }
  }
}

TEST(FindSequence, FindsEachPlaceOfALargeBuffer) {
  std::vector<std::uint8_t> buffer(4096, 0xF7);  // every byte a false start
  for (std::size_t place : {0u, 1u, 15u, 16u, 17u, 4000u, 4074u, 4075u, 4090u}) {
    std::vector<std::uint8_t> withIt = buffer;
    std::copy(kUnpatchedSequence.begin(), kUnpatchedSequence.end(),
              withIt.begin() + static_cast<std::ptrdiff_t>(place));
    EXPECT_EQ(FindSequence(kUnpatchedSequence, withIt, withIt.size()), place);
    EXPECT_EQ(FindSequence(kUnpatchedSequence, withIt, place + 5), std::nullopt) << "cut one byte short at " << place;
  }
  EXPECT_EQ(FindSequence(kUnpatchedSequence, buffer, buffer.size()), std::nullopt);
}

}  // namespace
}  // namespace patcher
