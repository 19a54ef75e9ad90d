#include "platform/cp866.h"

#include <gtest/gtest.h>

#include <string>

#include "support/layout_bytes.h"

TEST(Cp866, LiteralsBecomeCp866BytesAtCompileTime) {
  static_assert("Ab"_cp == "Ab");
  static_assert("АЯаяЁё"_cp == "\x80\x9F\xA0\xEF\xF0\xF1");
  static_assert("░▓█№"_cp == "\xB0\xB2\xDB\xFC");
  EXPECT_EQ("Правильно"_cp.size(), 9u);
}

TEST(Cp866, RoundTripsEveryByteThroughUtf8) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(cp866::FromUtf8(cp866::ToUtf8(all)), all);
}

TEST(Cp866, DropsCharactersItLacksAndMalformedUtf8) {
  EXPECT_EQ(cp866::FromUtf8("a€b"), "ab");
  EXPECT_EQ(cp866::FromUtf8("x\xD0"), "x");
  EXPECT_EQ(cp866::FromUtf8("\xFF\xD0\x90"), "\x80");
}

// Only the shortest form of a code point is UTF-8: an overlong form, a
// surrogate half or a value past U+10FFFF decodes as U+FFFD one byte on, so
// that no check of the bytes can be passed by spelling a character otherwise.
TEST(Cp866, DecodesOnlyWellFormedUtf8) {
  struct TCase {
    std::string_view bytes;
    char32_t first;
    std::size_t taken;
  };
  const TCase cases[] = {
      {"/", U'/', 1},
      {"\xD0\x90", U'А', 2},
      {"\xE2\x80\x94", U'—', 3},
      {"\xF0\x9F\x98\x80", U'\U0001F600', 4},
      {"\xC0\xAF", 0xFFFD, 1},          // "/" in two bytes
      {"\xC1\xBF", 0xFFFD, 1},          // U+007F in two bytes
      {"\xE0\x80\xAF", 0xFFFD, 1},      // "/" in three bytes
      {"\xE0\x9F\xBF", 0xFFFD, 1},      // U+07FF in three bytes
      {"\xF0\x80\x80\xAF", 0xFFFD, 1},  // "/" in four bytes
      {"\xF0\x8F\xBF\xBF", 0xFFFD, 1},  // U+FFFF in four bytes
      {"\xED\xA0\x80", 0xFFFD, 1},      // U+D800, a surrogate half
      {"\xED\xBF\xBF", 0xFFFD, 1},      // U+DFFF
      {"\xF4\x90\x80\x80", 0xFFFD, 1},  // U+110000
      {"\xEF\xBF\xBD", 0xFFFD, 3},      // U+FFFD itself, well formed
  };
  for (const TCase& c : cases) {
    std::size_t pos = 0;
    EXPECT_EQ(cp866::DecodeUtf8(c.bytes, pos), c.first) << testing::PrintToString(c.bytes);
    EXPECT_EQ(pos, c.taken) << testing::PrintToString(c.bytes);
  }
  EXPECT_EQ(cp866::FromUtf8("a\xC0\xAF"
                            "b"),
            "ab");
}

// The tests build expected file bytes from UTF-8 names with a table of their
// own; it and the program's conversion agree on every letter they share.
TEST(Cp866, TheTestsTableOfLettersAgrees) {
  const std::string letters = "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя ASCII 0-9 ▒";
  EXPECT_EQ(testing_support::Cp866(letters), cp866::FromUtf8(letters));
  EXPECT_EQ(testing_support::Cp866("€"), "?");
}
