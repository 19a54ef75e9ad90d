/*
 * Checks the mark given for earned out of possible points. Without thresholds it is five times the
 * share, rounded half up and at least 1; with thresholds the share in percent decides between 5,
 * 4, 3 and 2. With nothing possible there is no mark.
 */
#include "data/side/mark_rule.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

namespace side {
namespace {

struct TMarkCase {
  std::uint64_t earned;
  std::uint64_t possible;
  std::optional<int> mark;
};

void ExpectMarks(const std::optional<TMarkThresholds>& thresholds, std::initializer_list<TMarkCase> cases) {
  for (const TMarkCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.earned << " of " << c.possible);
    EXPECT_EQ(MarkFor(thresholds, c.earned, c.possible), c.mark);
  }
}

TEST(MarkRule, WithoutThresholdsIsTheOldRuleForEveryCount) {
  // (10 * right + total) div (2 * total), 0 made 1.
  for (std::uint64_t total = 1; total <= 120; ++total)
    for (std::uint64_t right = 0; right <= total; ++right) {
      // This is 5 * right / total rounded half up in whole numbers: 3 of 6 gives (30 + 6) / 12 =
      // 3. The total starts at 1 because it is the divisor.
      const std::uint64_t old = (10 * right + total) / (2 * total);
      ASSERT_EQ(MarkFor(std::nullopt, right, total), old == 0 ? 1 : static_cast<int>(old)) << right << " of " << total;
    }
}

TEST(MarkRule, WithoutThresholdsGivesTheOldMarksAtTheirEdges) {
  ExpectMarks(std::nullopt, {{3, 6, 3},   // 2.5 rounds up
                             {0, 5, 1},   // 0 becomes 1
                             {1, 10, 1},  // 0.5 rounds up
                             {2, 7, 1},   // 1.43
                             {3, 10, 2},  // 1.5
                             {7, 10, 4},  // 3.5
                             {9, 10, 5},  // 4.5
                             {89, 100, 4},
                             {10, 10, 5},
                             {0, 0, std::nullopt}});
}

TEST(MarkRule, ThresholdsGiveAMarkFromTheirShareOnAndBelowBelowTheLastTwo) {
  // The lowest percentages for a 5, a 4 and a 3. The share is not rounded first: 1699 of 2000 is
  // 84.95 % and stays a 4.
  const TMarkThresholds marks{85, 65, 50};
  ExpectMarks(marks, {{100, 100, 5},
                      {85, 100, 5},
                      {1699, 2000, 4},  // 84.95 %
                      {17, 20, 5},      // exactly 85 %
                      {65, 100, 4},
                      {64, 100, 3},
                      {50, 100, 3},
                      {1, 2, 3},
                      {49, 100, 2},
                      {0, 100, 2},  // no 1 with thresholds
                      {0, 0, std::nullopt},
                      {7, 5, 5}});  // more than possible counts as possible
  ExpectMarks(TMarkThresholds{100, 99, 1}, {{99, 100, 4}, {100, 100, 5}, {1, 100, 3}, {0, 100, 2}});
}

TEST(MarkRule, CountsBeyond32BitsNeitherOverflowNorWrap) {
  constexpr std::uint64_t kMost = std::numeric_limits<std::uint64_t>::max();
  // Ten times these counts does not fit in 64 bits. kMost is odd, so kMost / 2 lies just under
  // half and gives 2, and one more lies just over half and gives 3.
  ExpectMarks(std::nullopt, {{kMost, kMost, 5}, {kMost / 2, kMost, 2}, {kMost / 2 + 1, kMost, 3}, {0, kMost, 1}});
  ExpectMarks(TMarkThresholds{85, 65, 50}, {{kMost, kMost, 5}, {kMost / 2, kMost, 2}, {kMost / 2 + 1, kMost, 3}});
  // 2^24 items of 255 points: the most a test in the index can hold.
  const std::uint64_t full = (std::uint64_t{1} << 24) * 255;
  // The full count still fits in 32 bits, but ten times it does not. It is even, so its half is
  // exactly 2.5 and rounds up to 3.
  ExpectMarks(std::nullopt, {{full, full, 5}, {full / 2, full, 3}});
}

}  // namespace
}  // namespace side
