/*
 * Checks decimal numbers typed by hand: which texts are read, how they are written back, and that
 * comparing and halving them is exact. Texts go through ParseDecimal, and results are compared as
 * text or as a verdict, so no binary fraction enters an expected value.
 */
#include "data/side/decimal_number.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace side {
namespace {

TEST(DecimalNumber, ReadsACommaOrAPointAndWritesAPoint) {
  const struct {
    const char* typed;
    // The text written back, or nullopt where the input must be refused.
    std::optional<std::string> read;
  } cases[] = {
      {"3,14", "3.14"},
      {"3.14", "3.14"},
      {" -12,5 ", "-12.5"},
      {"+7", "7"},
      {",5", "0.5"},
      {"5.", "5"},
      {"0.000000001", "0.000000001"},
      {"-0", "0"},
      {"", std::nullopt},
      {"  ", std::nullopt},
      {"-", std::nullopt},
      {",", std::nullopt},
      {"1,2,3", std::nullopt},
      {"1.2.3", std::nullopt},
      {"12a", std::nullopt},
      {"1 000", std::nullopt},
      {"--1", std::nullopt},
      {"0.0000000001", std::nullopt},      // ten digits after the comma
      {"1234567890123456", std::nullopt},  // sixteen digits
      {"123456789012345", "123456789012345"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::optional<TDecimal> number = ParseDecimal(c.typed);
    // Stops the test at a mismatch, because the comparison below dereferences both optionals.
    ASSERT_EQ(number.has_value(), c.read.has_value());
    if (number) {
      EXPECT_EQ(number->Text(), *c.read);
    }
  }
}

// Throws on a text that is no number, so a mistyped operand fails the test instead of being
// compared.
TDecimal D(const char* text) { return ParseDecimal(text).value(); }

// With doubles 0.4 - 0.3 comes out slightly above 0.1, and the first check would fail. Tolerance
// and range both include their ends.
TEST(DecimalNumber, ComparesExactlyWhereBinaryFractionsDoNot) {
  EXPECT_TRUE(WithinTolerance(D("0.4"), D("0.3"), D("0.1")));
  EXPECT_TRUE(WithinTolerance(D("0.2"), D("0.3"), D("0.1")));
  EXPECT_FALSE(WithinTolerance(D("0.41"), D("0.3"), D("0.1")));
  EXPECT_TRUE(WithinTolerance(D("3"), D("3.0"), D("0")));
  EXPECT_FALSE(WithinTolerance(D("3.000000001"), D("3"), D("0")));
  EXPECT_TRUE(WithinTolerance(D("-2.5"), D("-3"), D("0.5")));
  EXPECT_TRUE(WithinRange(D("1"), D("1"), D("5")));
  EXPECT_TRUE(WithinRange(D("5,0"), D("1"), D("5")));
  EXPECT_FALSE(WithinRange(D("5.01"), D("1"), D("5")));
  EXPECT_FALSE(WithinRange(D("0.999"), D("1"), D("5")));
  // Fifteen digits before the point and nine after it need 24 at a common scale, more than 64 bits
  // hold.
  EXPECT_EQ(CompareDecimals(D("999999999999999"), D("0.000000001")), 1);
  EXPECT_EQ(CompareDecimals(D("-999999999999999"), D("-999999999999998")), -1);
}

// Halving can need a tenth decimal, which ParseDecimal itself refuses, and the sum of the two
// largest values has sixteen digits.
TEST(DecimalNumber, MidpointIsExact) {
  EXPECT_EQ(Midpoint(D("1"), D("5")).Text(), "3");
  EXPECT_EQ(Midpoint(D("1"), D("2")).Text(), "1.5");
  EXPECT_EQ(Midpoint(D("-1"), D("0")).Text(), "-0.5");
  EXPECT_EQ(Midpoint(D("0.000000001"), D("0")).Text(), "0.0000000005");
  EXPECT_EQ(Midpoint(D("999999999999999"), D("999999999999999")).Text(), "999999999999999");
}

}  // namespace
}  // namespace side
