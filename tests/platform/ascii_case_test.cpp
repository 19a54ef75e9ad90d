/*
 * Checks that case is ignored for the 26 Latin letters and for no other byte, first in the
 * single-character function and then in the comparisons of whole names, beginnings and endings.
 */
#include "platform/ascii_case.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/cp866.h"

namespace {

using platform::AsciiLower;
using platform::EndsIgnoringAsciiCase;
using platform::SameIgnoringAsciiCase;
using platform::StartsIgnoringAsciiCase;

TEST(AsciiCase, LowersTheLatinCapitalsAlone) {
  // Goes through every byte value, so the upper half, where cp866 keeps its Cyrillic letters, is
  // covered too.
  for (int code = 0; code < 256; ++code) {
    const auto c = static_cast<char>(code);
    const char expected = code >= 'A' && code <= 'Z' ? static_cast<char>(code + 32) : c;
    EXPECT_EQ(AsciiLower(c), expected) << code;
  }
}

TEST(AsciiCase, ComparesNamesWhateverTheCaseOfTheirLatinLetters) {
  // The last pair lies just outside A to Z: @ and ` as well as [ and { differ by 32, like a
  // capital and its small letter, yet must not match.
  const struct {
    const char* a;
    const char* b;
    bool same;
  } cases[] = {
      {"Indexes.Dat", "INDEXES.DAT", true},
      {"Clas7.dat", "cLAS7.DAT", true},
      {"", "", true},
      {"Class.dat", "Clas.dat", false},
      {"a", "", false},
      {"@[", "`{", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SameIgnoringAsciiCase(c.a, c.b), c.same) << c.a << " / " << c.b;
    EXPECT_EQ(SameIgnoringAsciiCase(c.b, c.a), c.same) << c.b << " / " << c.a;
  }
}

// The cp866 letters are bytes like any other: А and а differ.
TEST(AsciiCase, LeavesTheCyrillicLettersAsTheyAre) {
  EXPECT_FALSE(SameIgnoringAsciiCase("А"_cp, "а"_cp));
  // Only the final Latin letter differs in case; the Cyrillic bytes are identical.
  EXPECT_TRUE(SameIgnoringAsciiCase("Класс5A"_cp, "Класс5a"_cp));
}

TEST(AsciiCase, TellsBeginningsAndEndings) {
  EXPECT_TRUE(StartsIgnoringAsciiCase("POINTS: 5", "points:"));
  EXPECT_TRUE(StartsIgnoringAsciiCase("clas", "CLAS"));
  EXPECT_FALSE(StartsIgnoringAsciiCase("point", "points:"));
  EXPECT_FALSE(StartsIgnoringAsciiCase("xpoints:", "points:"));
  EXPECT_TRUE(EndsIgnoringAsciiCase("Clas7.DAT", ".dat"));
  EXPECT_FALSE(EndsIgnoringAsciiCase("Clas7.dat~", ".dat"));
  // A text shorter than the ending must give false, without a look before its start.
  EXPECT_FALSE(EndsIgnoringAsciiCase("at", ".dat"));
  EXPECT_TRUE(EndsIgnoringAsciiCase("anything", ""));
}

}  // namespace
