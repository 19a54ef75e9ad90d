#include "platform/page_population.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {
namespace {

struct TPopulationCase {
  std::size_t Offset;  // where the block starts in its buffer
  std::size_t Bytes;
};

class PagePopulationTest : public testing::TestWithParam<TPopulationCase> {};

// Whatever part of which pages the block covers, its bytes and those around
// it stay as they were, and it can be written afterwards.
TEST_P(PagePopulationTest, KeepsTheContentAndTheBlockWritable) {
  const auto [offset, bytes] = GetParam();
  std::vector<std::uint8_t> buffer(offset + bytes + 64);
  for (std::size_t i = 0; i < buffer.size(); ++i) buffer[i] = static_cast<std::uint8_t>(i * 7 + 1);
  const std::vector<std::uint8_t> before = buffer;
  PopulatePages(buffer.data() + offset, bytes);
  EXPECT_EQ(buffer, before);
  for (std::size_t i = 0; i < bytes; ++i) buffer[offset + i] = 0xA5;
  EXPECT_EQ(buffer[offset], bytes > 0 ? 0xA5 : before[offset]);
}

INSTANTIATE_TEST_SUITE_P(Cases, PagePopulationTest,
                         testing::Values(TPopulationCase{0, 0}, TPopulationCase{3, 100}, TPopulationCase{0, 4096},
                                         TPopulationCase{1, 3 * 4096 + 5}, TPopulationCase{100, 1 << 20}));

TEST(PagePopulation, FreshMemoryReadsAsZeroAfterwards) {
  constexpr std::size_t kBytes = std::size_t{4} << 20;
  const auto block = std::make_unique<std::uint8_t[]>(kBytes);  // zeroed
  PopulatePages(block.get(), kBytes);
  std::size_t nonZero = 0;
  for (std::size_t i = 0; i < kBytes; ++i) nonZero += block[i] != 0;
  EXPECT_EQ(nonZero, 0u);
}

}  // namespace
}  // namespace platform
