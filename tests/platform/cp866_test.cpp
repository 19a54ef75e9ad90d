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

// The tests build expected file bytes from UTF-8 names with a table of their
// own; it and the program's conversion agree on every letter they share.
TEST(Cp866, TheTestsTableOfLettersAgrees) {
  const std::string letters = "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя ASCII 0-9 ▒";
  EXPECT_EQ(testing_support::Cp866(letters), cp866::FromUtf8(letters));
  EXPECT_EQ(testing_support::Cp866("€"), "?");
}
