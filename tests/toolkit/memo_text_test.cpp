/*
 * Exercises TMemoText, a text with a cursor and a selection, through offsets counted from 0. The
 * tests set a text, move the cursor, edit there and read back text, cursor and selection. A CR LF
 * pair counts as one line break throughout.
 */
#include "toolkit/memo_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// CR LF, a lone CR and a lone LF each end a line, and a break at the end leaves an empty last
// line. LF CR is two breaks, hence the empty line inside "a\n\rb".
TEST(MemoText, LinesSplitAtEveryLineBreak) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"", {""}},
      {"ab", {"ab"}},
      {"ab\r\ncd", {"ab", "cd"}},
      {"ab\r\n", {"ab", ""}},
      {"\r\n\r\n", {"", "", ""}},
      {"a\rb\nc", {"a", "b", "c"}},
      {"a\n\rb", {"a", "", "b"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines;
    for (const std::string_view line : TMemoText::Lines(c.text)) lines.emplace_back(line);
    EXPECT_EQ(lines, c.lines) << c.text;
  }
}

TEST(MemoText, PositionsOfLinesAndColumns) {
  TMemoText text;
  text.SetText("abc\r\n\r\ndefgh");
  // The lines start at offsets 0, 5 and 7; the size, 12, still belongs to the last line.
  EXPECT_EQ(text.LineOf(0), 0);
  EXPECT_EQ(text.LineOf(3), 0);
  EXPECT_EQ(text.LineOf(5), 1);
  EXPECT_EQ(text.LineOf(7), 2);
  EXPECT_EQ(text.LineOf(text.Text().size()), 2);
  EXPECT_EQ(text.LineStart(9), 7u);
  EXPECT_EQ(text.LineEnd(1), 3u);
  EXPECT_EQ(text.NextLineStart(1), std::optional<std::size_t>(5));
  EXPECT_EQ(text.NextLineStart(8), std::nullopt);
  struct Case {
    int line, column;
    std::size_t position;
  };
  // Lines and columns outside the text are clamped: {0, 9} stops at the line's end, 3, and {7, 1}
  // takes the last line, 7 + 1 = 8.
  for (const Case c :
       {Case{0, 1, 1}, Case{0, 9, 3}, Case{1, 4, 5}, Case{2, 2, 9}, Case{7, 1, 8}, Case{-1, 2, 2}, Case{0, -3, 0}}) {
    EXPECT_EQ(text.PositionIn(c.line, c.column), c.position) << c.line << "," << c.column;
  }
}

TEST(MemoText, TheCursorNeverSplitsALineBreak) {
  TMemoText text;
  text.SetText("ab\r\ncd");
  // Offset 3 lies between CR and LF, so the cursor goes back to 2.
  text.MoveCursor(3, false);
  EXPECT_EQ(text.Cursor(), 2u);
  text.MoveCursor(text.CharacterRight(), false);
  EXPECT_EQ(text.Cursor(), 4u);
  text.MoveCursor(text.CharacterLeft(), true);
  EXPECT_EQ(text.Cursor(), 2u);
  EXPECT_EQ(text.SelectedText(), "\r\n");
  text.MoveCursor(99, false);
  EXPECT_EQ(text.Cursor(), 6u);
  EXPECT_EQ(text.Selection(), (std::pair<std::size_t, std::size_t>{6, 6}));
}

TEST(MemoText, UpAndDownKeepTheGoalColumn) {
  TMemoText text;
  text.SetText("abcdef\r\nab\r\nabcdef");
  text.MoveCursor(5, false);
  // The third argument keeps goal column 5 although the short line stops at 8 + 2 = 10; the line
  // after it gives 12 + 5 = 17.
  text.MoveCursor(text.LinesAway(1), false, true);
  EXPECT_EQ(text.Cursor(), 10u);  // the end of the short line
  text.MoveCursor(text.LinesAway(1), false, true);
  EXPECT_EQ(text.Cursor(), 17u);  // column 5 again
  text.MoveCursor(text.LinesAway(-5), false, true);
  EXPECT_EQ(text.Cursor(), 5u);
}

TEST(MemoText, EditsStayWithinTheBuffer) {
  TMemoText text(6);
  text.SetText("abcd");
  text.MoveCursor(4, false);
  text.Replace("\r\n");
  EXPECT_EQ(text.Text(), "abcd\r\n");
  EXPECT_TRUE(text.Full());
  text.Replace("x");
  EXPECT_EQ(text.Text(), "abcd\r\n");
  text.EraseBefore();  // the whole line break
  EXPECT_EQ(text.Text(), "abcd");
  text.Replace("x\r\ny");  // room for "x" and a CR, which goes only with its LF
  EXPECT_EQ(text.Text(), "abcdx");
  text.MoveCursor(1, false);
  text.MoveCursor(3, true);
  text.Replace("Z");
  EXPECT_EQ(text.Text(), "aZdx");
  EXPECT_EQ(text.Cursor(), 2u);
  text.MoveCursor(0, false);
  text.EraseAt();
  EXPECT_EQ(text.Text(), "Zdx");
}

TEST(MemoText, DeletingBetweenALoneCrAndALoneLfLeavesTheCursorBeforeThePair) {
  TMemoText text;
  text.SetText("\rX\n");
  text.MoveCursor(1, false);
  // Without X the CR and LF form one break, which offset 1 would split. The selection's other end
  // moves along, so nothing is selected.
  text.EraseAt();
  EXPECT_EQ(text.Text(), "\r\n");
  EXPECT_EQ(text.Cursor(), 0u);
  EXPECT_FALSE(text.DeleteSelection());
}
