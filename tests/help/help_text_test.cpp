// The help text as the help window lays it out: paragraphs broken after
// blanks, the keys in a column of their own with what they do beside them,
// and the keys of every screen last.
#include "help/help_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp866.h"

namespace {

using TLines = std::vector<std::string>;

}  // namespace

// A line takes as many words as fit, and the blanks at a break belong to neither line. For
// "abcdefg h" in 3 columns, the long word gives "abc" and "def", and its rest "g" still shares a
// line with "h", as "g h" is exactly 3 wide.
TEST(HelpText, WordsAreBrokenAfterBlanksAndAWordTooLongIsCut) {
  struct TCase {
    const char* name;
    std::string text;
    std::size_t columns;
    TLines lines;
  };
  // The Cyrillic case is in CP866, where a letter is one byte, so a byte count is also a column
  // count. In UTF-8 "нет" would take 6 bytes and not fit in 3.
  const TCase cases[] = {
      {"fits", "ab cd", 5, {"ab cd"}},
      {"broken at the last blank", "ab cd ef", 5, {"ab cd", "ef"}},
      {"blanks at a break dropped", "ab   cd", 3, {"ab", "cd"}},
      {"a word longer than the line is cut", "abcdefg h", 3, {"abc", "def", "g h"}},
      {"empty", "", 4, {}},
      {"blanks only", "   ", 4, {}},
      {"Cyrillic letters count one column each",
       std::string("Да нет"_cp),
       3,
       {std::string("Да"_cp), std::string("нет"_cp)}},
  };
  for (const TCase& c : cases) EXPECT_EQ(help::WrapWords(c.text, c.columns), c.lines) << c.name;
}

TEST(HelpText, TheHelpOfAScreenIsItsTextThenItsKeysThenTheKeysOfEveryScreen) {
  help::TScreenHelp screen;
  screen.Topic = help::TTopic::kPacking;
  screen.About = "First paragraph.\nSecond one, a little longer than the line.";
  screen.Keys = {{"Enter", "close it", "", ""},
                 {"A key name far too long for its column", "does a thing", "", ""},
                 {"Esc", "an action that needs two lines here", "", ""}};
  const std::string indent(help::kKeyColumn, ' ');
  // The key must not be longer than kKeyColumn: the subtraction is unsigned and would wrap to a
  // huge count of blanks. That is why the overlong key name is written out in `expected` as a line
  // of its own, with its action on the next line.
  const auto keyLine = [&](std::string key, std::string action) {
    return key + std::string(help::kKeyColumn - key.size(), ' ') + action;
  };
  const TLines expected = {
      "First paragraph.",
      "Second one, a little longer than the line.",
      "",
      std::string("Клавиши:"_cp),
      keyLine("Enter", "close it"),
      "A key name far too long for its column",
      indent + "does a thing",
      keyLine("Esc", "an action that needs two"),
      indent + "lines here",
      "",
      std::string("На любом экране:"_cp),
      keyLine("F1", std::string("помощь по экрану, на"_cp)),
      indent + std::string("котором нажата; Esc"_cp),
      indent + std::string("закрывает её"_cp),
      keyLine("Alt+Enter", std::string("во весь экран или снова в"_cp)),
      indent + std::string("окне"_cp),
  };
  // At 48 columns "an action that needs two" takes 24 beside the key column; " lines" would make
  // it 30, which is too wide, so it moves to an indented line.
  const TLines lines = help::HelpLines(screen, 48);
  EXPECT_EQ(lines, expected);
  for (const std::string& line : lines) EXPECT_LE(line.size(), 48u) << line;
}
