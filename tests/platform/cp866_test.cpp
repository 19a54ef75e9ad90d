#include "platform/cp866.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/layout_bytes.h"

TEST(Cp866, LiteralsBecomeCp866BytesAtCompileTime) {
  static_assert("Ab"_cp == "Ab");
  static_assert("АЯаяЁё"_cp == "\x80\x9F\xA0\xEF\xF0\xF1");
  static_assert("░▓█№"_cp == "\xB0\xB2\xDB\xFC");
  // Nine letters take 18 bytes in UTF-8.
  EXPECT_EQ("Правильно"_cp.size(), 9u);
}

// Every byte but the no-break space 0xFF, which comes in as a plain blank.
TEST(Cp866, RoundTripsEveryByteThroughUtf8) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  std::string expected = all;
  expected.back() = ' ';
  EXPECT_EQ(cp866::FromUtf8(cp866::ToUtf8(all)), expected);
}

// What every text coming in (typed, pasted, imported, on a command line)
// makes of a character: its cp866 byte, its nearest form or the visible
// unknown sign, never nothing but for the invisible marks.
TEST(Cp866, EnteredCharactersBecomeTheirNearestFormsOrAVisibleSign) {
  struct TCase {
    const char* name;
    std::string_view utf8;
    std::string_view cp866;
    bool lost = false;  // a character became the unknown sign
  };
  const TCase cases[] = {
      {"ASCII", "a Z 0 ~", "a Z 0 ~"},
      {"Cyrillic", "Ёж", "\xF0\xA6"},
      {"left guillemet", "«", "\""},
      {"right guillemet", "»", "\""},
      {"double low quotation mark", "„", "\""},
      {"left double quotation mark", "“", "\""},
      {"right double quotation mark", "”", "\""},
      {"left single quotation mark", "‘", "'"},
      {"right single quotation mark", "’", "'"},
      {"single low quotation mark", "‚", "'"},
      {"em dash", "—", "-"},
      {"en dash", "–", "-"},
      {"hyphen", "\u2010", "-"},
      {"non-breaking hyphen", "\u2011", "-"},
      {"figure dash", "\u2012", "-"},
      {"horizontal bar", "\u2015", "-"},
      {"minus sign", "\u2212", "-"},
      {"horizontal ellipsis", "…", "..."},
      {"no-break space", "\u00A0", " "},
      {"narrow no-break space", "\u202F", " "},
      {"en, em, thin and hair spaces", "\u2002\u2003\u2009\u200A", "    "},
      {"multiplication sign", "×", "x"},
      {"bullet", "•", "\xF9"},
      {"soft hyphen, zero-width space, word joiner, byte-order mark", "a\u00AD\u200B\u2060\uFEFFb", "ab"},
      {"signs cp866 has", "№°√·", "\xFC\xF8\xFB\xFA"},
      {"box drawing cp866 has", "░═╬█■", "\xB0\xCD\xCE\xDB\xFE"},
      {"a quoted Russian phrase", "«Война и мир» — роман…",
       "\"\x82\xAE\xA9\xAD\xA0 \xA8 \xAC\xA8\xE0\" - \xE0\xAE\xAC\xA0\xAD..."},
      {"the euro sign", "€", "\xFE", true},
      {"an arrow", "→", "\xFE", true},
      {"a Latin letter with a mark", "é", "\xFE", true},
      {"a letter beyond the Basic Multilingual Plane", "\U0001F600", "\xFE", true},
      {"malformed UTF-8", "a\xD0", "a\xFE", true},
      {"a lone continuation byte", "\x80x", "\xFEx", true},
      {"an overlong slash",
       "a\xC0\xAF"
       "b",
       "a\xFE\xFE"
       "b",
       true},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(cp866::FromUtf8(c.utf8), c.cp866) << c.name;
    std::size_t pos = 0;
    std::string appended;
    bool known = true;
    while (pos < c.utf8.size()) known = cp866::AppendEntered(appended, cp866::DecodeUtf8(c.utf8, pos)) && known;
    EXPECT_EQ(appended, c.cp866) << c.name;
    EXPECT_EQ(known, !c.lost) << c.name;
  }
}

// The nearest forms are characters cp866 lacks or that no keyboard types,
// each once, and never longer than the character they stand for.
TEST(Cp866, TheNearestFormsAreShortAndEachCharacterHasOne) {
  for (std::size_t i = 0; i < std::size(cp866::kNearestForms); ++i) {
    const cp866::TNearestForm& form = cp866::kNearestForms[i];
    std::string utf8;
    cp866::AppendUtf8(utf8, form.CodePoint);
    EXPECT_LE(form.Form.size(), utf8.size()) << std::hex << static_cast<std::uint32_t>(form.CodePoint);
    EXPECT_TRUE(!cp866::FromUnicode(form.CodePoint) || form.CodePoint == 0x00A0)
        << std::hex << static_cast<std::uint32_t>(form.CodePoint);
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(cp866::kNearestForms[j].CodePoint, form.CodePoint);
  }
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
}

// The tests build expected file bytes from UTF-8 names with a table of their
// own; it and the program's conversion agree on every letter they share.
TEST(Cp866, TheTestsTableOfLettersAgrees) {
  const std::string letters = "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя ASCII 0-9 ▒";
  EXPECT_EQ(testing_support::Cp866(letters), cp866::FromUtf8(letters));
  EXPECT_EQ(testing_support::Cp866("€"), "?");
}
