// What the length fields of the item text file's blocks say, for a check.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "data/bank/text_blocks.h"

namespace bank {
namespace {

TEST(StoredBlocks, TellTheLengthAsStoredAndTheBytesTheBlockTakes) {
  const struct {
    std::string bytes;
    bool answerString;
    std::optional<std::size_t> length;
    std::size_t size;
  } cases[] = {
      {std::string("\x03\x00"
                   "abc",
                   5),
       false, 3, 5},
      {std::string("\x01\x04", 2), false, 1025, 1027},  // longer than the form allows, and cut: told as stored
      {std::string("\xFF\xFF", 2), false, 65535, 65537},
      {std::string("\x07", 1), false, std::nullopt, 0},  // not even the length field
      {"", false, std::nullopt, 0},
      {std::string("\x02"
                   "xy",
                   3),
       true, 2, 3},
      {std::string("\x4B", 1), true, 75, 76},
      {"", true, std::nullopt, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes.size());
    const std::optional<TStoredBlock> block = c.answerString ? StoredAnswerString(c.bytes) : StoredTextBlock(c.bytes);
    ASSERT_EQ(block.has_value(), c.length.has_value());
    if (!block) continue;
    EXPECT_EQ(block->Length, *c.length);
    EXPECT_EQ(block->Size, c.size);
  }
}

}  // namespace
}  // namespace bank
