/*
 * Checks FormatStr with a table of formats, arguments and expected texts, then with one call that
 * mixes argument types. The table covers widths, alignment, zero padding, missing or surplus
 * arguments and fields it does not know. A value too long for its width is cut, not let through,
 * and the side it loses depends on the alignment.
 */
#include "text/formatter.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/cp866.h"

namespace {

// `args` does not own its elements. They live as long as the local array whose braces create them,
// so a case must not be copied out of that array's scope.
struct FormatCase {
  const char* name;
  std::string format;
  std::initializer_list<TFormatArg> args;
  std::string expected;
};

}  // namespace

TEST(Formatter, ExactWidthFields) {
  // 26 letters and 4 digits: a width of 27 keeps the letters and the "0" and drops "123".
  const std::string longName = "Abcdefghijklmnopqrstuvwxyz0123";  // 30 characters
  // Two literals, because a hexadecimal escape takes every hex digit that follows: "\x0C3" would
  // be read as one character.
  const std::string markText =
      "\x0C"
      "3";  // a mark record: mark byte, digit
  // Left-aligned fields keep the beginning of a long value ("xy" in %-1s gives "x"), the others
  // its end ("abcdef" in %3s gives "def"). The sign counts towards the width, so -7 in %04d is
  // "-007".
  const FormatCase cases[] = {
      {"plain text passes", "no fields", {}, "no fields"},
      {"%s as long as the text", "[%s]", {"abc"}, "[abc]"},
      {"%d as long as the number", "[%d]", {1997}, "[1997]"},
      {"negative number", "%d", {-42}, "-42"},
      {"%-27s cuts to the first 27", "%-27s|", {longName}, longName.substr(0, 27) + "|"},
      {"%-27s pads on the right", "%-27s|", {"Ivanov"}, "Ivanov" + std::string(21, ' ') + "|"},
      {"%5s pads on the left", "%5s|", {"ab"}, "   ab|"},
      {"%3s keeps the last 3", "%3s", {"abcdef"}, "def"},
      {"%1s of mark byte and digit gives the digit", "%1s", {markText}, "3"},
      {"%-1s keeps the first character", "%-1s", {"xy"}, "x"},
      {"%2d pads with blanks", "%2d", {7}, " 7"},
      {"%2d exact", "%2d", {42}, "42"},
      {"%2d of 1997 keeps the last two", "%2d", {1997}, "97"},
      {"%02d pads with zeros", "%02d", {5}, "05"},
      {"%02d of 1997 gives 97", "%02d", {1997}, "97"},
      {"%04d zeros after the sign", "%04d", {-7}, "-007"},
      {"%-4d pads on the right", "%-4d|", {12}, "12  |"},
      {"%-04d: left alignment wins over zeros", "%-04d|", {12}, "12  |"},
      {"%05s pads a text with blanks", "%05s", {"ab"}, "   ab"},
      {"date line", "%02d.%02d.%d %02d:%02d", {21, 12, 1997, 9, 5}, "21.12.1997 09:05"},
      {"%% is a percent sign", "100%% of %d%%", {5}, "100% of 5%"},
      {"missing %s is empty", "[%s][%3s]", {}, "[][   ]"},
      {"missing %d is 0", "[%d][%02d]", {}, "[0][00]"},
      {"extra arguments are ignored", "%d", {1, 2, 3}, "1"},
      {"%s of a number shows it", "%3s", {5}, "  5"},
      {"%d of a text shows the text", "%d", {"x"}, "x"},
      {"unknown field is kept", "%x %d", {4}, "%x 4"},
      {"lone percent at the end", "50%", {}, "50%"},
      {"cp866 text keeps its bytes", "%-3s|", {"Привет"_cp}, std::string("При"_cp) + "|"},
      {"several fields take arguments in order", "%s-%d-%s", {"a", 2, "c"}, "a-2-c"},
      {"width zero is as long as the value", "%0d", {123}, "123"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatStr(c.format, c.args), c.expected) << c.name;
}

TEST(Formatter, ArgumentsOfEveryIntegerAndTextType) {
  // 200 in an unsigned char must come out as a number, not a character, and 64100 would turn
  // negative in a signed 16-bit type. The literal 0 could also pass for a null pointer.
  const std::string owned = "own";
  const unsigned char small = 200;
  const std::uint16_t word = 64100;
  const std::size_t size = 12;
  EXPECT_EQ(FormatStr("%d %d %d %d %s %s", {small, word, size, 0, owned, std::string_view("view")}),
            "200 64100 12 0 own view");
}
