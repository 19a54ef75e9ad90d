#include "text/text_utils.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/cp866.h"

namespace {

using kit::CompareLoose;
using kit::SqueezeSpaces;
using kit::UpCase866;
using kit::UpCaseStr866;

char Byte(unsigned code) { return static_cast<char>(code); }

struct UpCaseCase {
  unsigned from;
  unsigned to;
};

TEST(UpCase866, MapsSmallLettersAndLeavesEverythingElse) {
  const UpCaseCase cases[] = {
      {0xF1, 0xF0},                              // ё -> Ё
      {0xEF, 0x9F},                              // я -> Я
      {0xAF, 0x8F},                              // п -> П
      {0xE0, 0x90},                              // р -> Р
      {0xA0, 0x80},                              // а -> А
      {0x61, 0x41},                              // a -> A
      {0x7A, 0x5A},                              // z -> Z
      {0xF0, 0xF0},                              // Ё stays
      {0x80, 0x80},                              // А stays
      {0x9F, 0x9F},                              // Я stays
      {0x41, 0x41},                              // A stays
      {0x5A, 0x5A},                              // Z stays
      {0x30, 0x30},                              // digits stay
      {0x39, 0x39}, {0x20, 0x20}, {0x60, 0x60},  // the neighbours of a-z
      {0x7B, 0x7B}, {0xF2, 0xF2},                // Є and the rest of the top row stay
      {0xFF, 0xFF}, {0x00, 0x00},
  };
  for (const auto& c : cases)
    EXPECT_EQ(static_cast<unsigned char>(UpCase866(Byte(c.from))), c.to) << std::hex << c.from;
}

TEST(UpCase866, LeavesPseudoGraphicsAndCapitalsUnchanged) {
  for (unsigned code = 0xB0; code <= 0xDF; ++code) EXPECT_EQ(UpCase866(Byte(code)), Byte(code)) << std::hex << code;
  for (unsigned code = 0x80; code <= 0x9F; ++code) EXPECT_EQ(UpCase866(Byte(code)), Byte(code)) << std::hex << code;
  for (unsigned code = 0xF2; code <= 0xFF; ++code) EXPECT_EQ(UpCase866(Byte(code)), Byte(code)) << std::hex << code;
}

TEST(UpCaseStr866, UpperCasesBothAlphabetsInPlace) {
  std::string text("абвгдеёжзийклмнопрстуфхцчшщъыьэюя abcxyz 09 ░▒▓ АЯЁ"_cp);
  UpCaseStr866(text);
  EXPECT_EQ(text, "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ ABCXYZ 09 ░▒▓ АЯЁ"_cp);
}

struct SqueezeCase {
  std::string_view text;
  std::string_view squeezed;
};

TEST(SqueezeSpaces, TrimsAndCollapsesOnlyTheSpaceByte) {
  const SqueezeCase cases[] = {
      {"   ", ""},
      {"", ""},
      {" ", ""},
      {"  a   b  ", "a b"},
      {"a", "a"},
      {"a b", "a b"},
      {"  one", "one"},
      {"one  ", "one"},
      {"a  b   c    d", "a b c d"},
      {"\ta\t", "\ta\t"},  // a tab is an ordinary character
      {" \t  \t ", "\t \t"},
      {"  Москва   река "_cp, "Москва река"_cp},
  };
  for (const auto& c : cases) {
    std::string text(c.text);
    SqueezeSpaces(text);
    EXPECT_EQ(text, c.squeezed) << '"' << c.text << '"';
  }
}

struct CompareCase {
  std::string_view a;
  std::string_view b;
  int result;
};

TEST(CompareLoose, IgnoresCaseAndSuperfluousSpaces) {
  const CompareCase cases[] = {
      {"  москва "_cp, "МОСКВА"_cp, 0},
      {"два  слова"_cp, "ДВА Слова"_cp, 0},
      {"ёлка"_cp, "ЁЛКА"_cp, 0},
      {"", "", 0},
      {"", "    ", 0},
      {"   ", "", 0},
      {"ab", "abc", -1},  // a proper beginning of b
      {" мос "_cp, "москва"_cp, -1},
      {"abc", "ab", 1},
      {"b", "abc", 1},       // higher first byte, though shorter
      {"я"_cp, "аб"_cp, 1},  // Я (0x9F) above А (0x80)
      {"z", "а"_cp, -1},     // Z (0x5A) below А (0x80): unsigned bytes
      {"ё"_cp, "я"_cp, 1},   // Ё (0xF0) above Я (0x9F)
      {"a\tb", "a b", -1},   // the tab is no space
      {"12", "13", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(CompareLoose(c.a, c.b), c.result) << '"' << c.a << "\" vs \"" << c.b << '"';
}

TEST(CompareLoose, LeavesItsArgumentsAlone) {
  const std::string a = "  x  y ";
  const std::string b = "X Y";
  EXPECT_EQ(CompareLoose(a, b), 0);
  EXPECT_EQ(a, "  x  y ");
  EXPECT_EQ(b, "X Y");
}

}  // namespace
