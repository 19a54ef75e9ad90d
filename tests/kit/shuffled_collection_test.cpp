#include "kit/shuffled_collection.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "platform/random.h"

namespace {

using kit::TShuffledCollection;

std::string Joined(const TShuffledCollection& lines) {
  std::string out;
  for (std::size_t i = 0; i < lines.Count(); ++i) out += lines.At(i);
  return out;
}

TEST(ShuffledCollection, ASingleLineStaysAtIndexZeroAndDrawsNothing) {
  for (std::uint32_t seed = 1; seed <= 50; ++seed) {
    platform::TRandom random(seed);
    TShuffledCollection lines(random);
    EXPECT_EQ(lines.Insert("only"), 0u);
    ASSERT_EQ(lines.Count(), 1u);
    EXPECT_EQ(lines.At(0), "only");
    // An empty search probes nothing, so the generator is where it started.
    platform::TRandom untouched(seed);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(random.Below(3), untouched.Below(3));
  }
}

TEST(ShuffledCollection, InsertReportsWhereTheLineLanded) {
  platform::TRandom random(7);
  TShuffledCollection lines(random);
  for (int i = 0; i < 40; ++i) {
    const std::string line = "line " + std::to_string(i);
    const std::size_t index = lines.Insert(line);
    ASSERT_LT(index, lines.Count());
    EXPECT_EQ(lines.At(index), line);
  }
  EXPECT_EQ(lines.Count(), 40u);
}

TEST(ShuffledCollection, AnEntryCanBeFoundAfterLaterInsertsEvenAmongEqualLines) {
  platform::TRandom random(11);
  TShuffledCollection lines(random);
  lines.Insert("same");
  const std::string* marked = &lines.At(lines.Insert("same"));
  for (int i = 0; i < 20; ++i) lines.Insert("same");
  ASSERT_EQ(lines.Count(), 22u);  // equal lines are all kept
  const auto index = lines.IndexOf(marked);
  ASSERT_TRUE(index.has_value());
  EXPECT_EQ(&lines.At(*index), marked);
  const std::string stranger = "same";
  EXPECT_FALSE(lines.IndexOf(&stranger).has_value());
}

// Into two lines a third lands at 0 when the first probe goes left (2/3), at
// 1 when it goes right and the second left (2/9), at 2 otherwise (1/9).
TEST(ShuffledCollection, ThirdLineLandsLeftTwiceAsOftenAsRight) {
  constexpr int kRuns = 9000;
  std::array<int, 3> landed{};
  for (std::uint32_t seed = 1; seed <= kRuns; ++seed) {
    platform::TRandom random(seed);
    TShuffledCollection lines(random);
    lines.Insert("a");
    lines.Insert("b");
    const std::size_t index = lines.Insert("c");
    ASSERT_LT(index, 3u);
    ++landed[index];
  }
  EXPECT_NEAR(landed[0], kRuns * 6 / 9, kRuns / 30);
  EXPECT_NEAR(landed[1], kRuns * 2 / 9, kRuns / 30);
  EXPECT_NEAR(landed[2], kRuns * 1 / 9, kRuns / 30);
}

TEST(ShuffledCollection, ThreeLinesReachEveryOrderButNotEquallyOften) {
  constexpr int kRuns = 27000;
  std::map<std::string, int> seen;
  for (std::uint32_t seed = 1; seed <= kRuns; ++seed) {
    platform::TRandom random(seed);
    TShuffledCollection lines(random);
    lines.Insert("A");
    lines.Insert("B");
    lines.Insert("C");
    ++seen[Joined(lines)];
  }
  ASSERT_EQ(seen.size(), 6u);
  // B goes before A with 2/3; C lands at 0, 1, 2 with 2/3, 2/9, 1/9. In
  // 27ths: CBA 12, CAB 6, BCA 4, ACB 2, BAC 2, ABC 1.
  const std::map<std::string, int> expectedIn27ths = {{"CBA", 12}, {"CAB", 6}, {"BCA", 4},
                                                      {"ACB", 2},  {"BAC", 2}, {"ABC", 1}};
  for (const auto& [order, share] : expectedIn27ths) {
    const int expected = kRuns / 27 * share;
    EXPECT_NEAR(seen[order], expected, expected / 5 + 60) << order;
  }
  EXPECT_GT(seen["CBA"], 8 * seen["ABC"]);  // clearly not uniform
}

}  // namespace
