#include "patcher/upper_str.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/cp866.h"
#include "support/param_name.h"

namespace patcher {
namespace {

struct TUpperCase {
  std::string what;
  std::string Text;
  std::string Expected;
};

void PrintTo(const TUpperCase& c, std::ostream* os) { *os << c.what; }

class UpperStrTest : public testing::TestWithParam<TUpperCase> {};

TEST_P(UpperStrTest, CapitalisesOnlyAsciiLetters) { EXPECT_EQ(UpperStr(GetParam().Text), GetParam().Expected); }

// The characters `, {, @ and [ are the direct neighbours of the two letter ranges and catch a
// bound that is off by one. The nul byte case passes its length, or the string would end after
// "a".
INSTANTIATE_TEST_SUITE_P(
    Cases, UpperStrTest,
    testing::Values(TUpperCase{"dos path", "c:\\prog\\game.exe", "C:\\PROG\\GAME.EXE"},
                    TUpperCase{"unix path", "/home/user/Game.Exe", "/HOME/USER/GAME.EXE"},
                    TUpperCase{"letters next to other ascii", "azAZ09`{@[", "AZAZ09`{@["}, TUpperCase{"empty", "", ""},
                    TUpperCase{"inner nul byte", std::string("a\0b", 3), std::string("A\0B", 3)},
                    // cp866 letters are not ASCII and stay as they are.
                    TUpperCase{"cp866 letters", std::string("файл.exe"_cp), std::string("файл.EXE"_cp)}),
    testing_support::NameFromWhat());

TEST(UpperStr, ChangesExactlyTheBytesFromSmallAToSmallZ) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const std::string upper = UpperStr(all);
  // Must stop the test on failure, as the loop below indexes upper up to 255.
  ASSERT_EQ(upper.size(), all.size());
  for (std::size_t b = 0; b < 256; ++b) {
    const auto expected = static_cast<char>(b >= 'a' && b <= 'z' ? b - 32 : b);
    EXPECT_EQ(upper[b], expected) << "byte " << b;
  }
}

}  // namespace
}  // namespace patcher
