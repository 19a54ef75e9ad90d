/*
 * Exercises a multi-line text editor through scripted keys, clicks and wheel turns, and compares
 * the text it ends up with. Most tests put one memo in a dialog, play a script that closes with
 * Esc, and read the text from the memo afterwards, as the dialog outlives its run. The cursor is
 * not read directly: a letter typed after the movement shows where it stood. Scrolling is checked
 * from the screen's text lines, captured by Check callbacks while the dialog is still up.
 */
#include "toolkit/memo.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/cp866.h"
#include "support/toolkit_harness.h"
#include "toolkit/program.h"
#include "toolkit/window.h"

using testing_support::TToolkitHarness;

namespace {

// Small enough that short texts already scroll: PgUp and PgDn move by three lines, and a line
// longer than twenty characters does not fit across.
constexpr int kRows = 3, kColumns = 20;

// A dialog at a fixed place on the desktop holding one memo of three rows of
// twenty characters; Esc ends it.
class TMemoDialog : public TDialog {
 public:
  // The size is worked out from the margins and cell sizes so that exactly three rows of twenty
  // characters fit. SetText leaves the cursor at the start of the text, which the cases below rely
  // on. The dialog owns the memo and keeps a plain pointer to it.
  explicit TMemoDialog(std::string text, std::size_t bufferSize = 1024) : TDialog(TRect{100, 50, 400, 250}, "Memo") {
    const int width = 2 * TMemo::kTextMargin + kColumns * kCellWidth;
    const int height = TMemo::kTopMargin + kRows * kCellHeight;
    memo = &Insert(std::make_unique<TMemo>(TRect{10, 10, 10 + width, 10 + height}, bufferSize));
    memo->SetText(std::move(text));
  }
  // The screen pixel inside the memo's character cell (column, row), valid
  // before the dialog runs (it is not centred).
  TPoint CellOnScreen(int column, int row) const {
    // The offsets of 2 and 8 pixels land near the cell's left edge and inside its height, so the
    // click belongs clearly to the place before that cell's character.
    return memo->MakeGlobal({TMemo::kTextMargin + column * kCellWidth + 2, TMemo::kTopMargin + row * kCellHeight + 8}) +
           TPoint{0, kMenuBarHeight};
  }
  TMemo* memo;
};

// The break goes before each line but the first, so the text does not end in one: Lines(3) is
// "L0\r\nL1\r\nL2" and its last line is L2, not an empty line.
std::string Lines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += (i ? "\r\n" : "") + std::string("L") + std::to_string(i);
  return text;
}

// One editing case: the text set at first, the keys played on it, and the exact bytes expected
// afterwards, line breaks included.
struct TEditCase {
  const char* name;
  std::string before;
  TUiScript keys;
  std::string after;
};

// Appends Esc to each script and moves the script out, so a table can be run only once. The
// cmCancel check also shows that an Enter among the keys went to the memo and did not close the
// dialog.
void RunEditCases(std::vector<TEditCase>& cases) {
  for (auto& c : cases) {
    TMemoDialog dialog(c.before);
    TToolkitHarness h(std::move(c.keys.Key(kbEsc)));
    EXPECT_EQ(h.Exec(dialog), cmCancel) << c.name;
    EXPECT_EQ(dialog.memo->Text(), c.after) << c.name;
  }
}

}  // namespace

// A CR LF pair counts as one break: Enter inserts both bytes, and Backspace or Delete removes
// both. Letters are typed as UTF-8 but stored as single CP866 bytes.
TEST(Memo, TypingEnterBackspaceAndDelete) {
  std::vector<TEditCase> cases;
  cases.push_back({"typing", "", TUiScript().Type("abc"), "abc"});
  cases.push_back({"typing Cyrillic", "", TUiScript().Type("Ёж"), std::string("Ёж"_cp)});
  cases.push_back({"typing at the start", "xyz", TUiScript().Type("ab"), "abxyz"});
  cases.push_back({"Enter breaks the line with CR LF", "", TUiScript().Type("ab").Key(kbEnter).Type("cd"), "ab\r\ncd"});
  cases.push_back({"Enter at the start", "ab", TUiScript().Key(kbEnter), "\r\nab"});
  cases.push_back({"Backspace", "abc", TUiScript().Key(kbEnd).Key(kbBack), "ab"});
  cases.push_back({"Backspace at the start does nothing", "abc", TUiScript().Key(kbBack), "abc"});
  cases.push_back({"Backspace over a line break removes both bytes", "ab\r\ncd",
                   TUiScript().Key(kbDown).Key(kbHome).Key(kbBack), "abcd"});
  cases.push_back({"Delete", "abc", TUiScript().Key(kbDel), "bc"});
  cases.push_back({"Delete at a line end removes the break", "ab\r\ncd", TUiScript().Key(kbEnd).Key(kbDel), "abcd"});
  cases.push_back({"Delete at the end does nothing", "ab", TUiScript().Key(kbCtrlPgDn).Key(kbDel), "ab"});
  cases.push_back(
      {"Backspace then Enter", "ab\r\ncd", TUiScript().Key(kbDown).Key(kbBack).Key(kbEnter).Type("x"), "ab\r\nxcd"});
  // These arrive as characters, not as keys, so 13 must not act as Enter.
  cases.push_back({"control characters are not typed", "", TUiScript().Char(7).Char(13).Char(10).Type("a"), "a"});
  // With the memo as the dialog's only control, the letter typed after Tab still reaches it, and
  // no tab character is stored.
  cases.push_back({"Tab is left to the dialog", "", TUiScript().Key(kbTab).Type("a"), "a"});
  // Texts from damaged files may hold a CR or LF alone: each ends a line.
  cases.push_back(
      {"a lone CR or LF ends a line", "a\rb\nc", TUiScript().Key(kbDown).Key(kbDown).Type("X"), "a\rb\nXc"});
  // Deleting the X leaves the cursor between a CR and an LF that now form one break. The y must go
  // in front of the pair rather than between its bytes, and the next Right must step over both at
  // once.
  cases.push_back({"a lone CR and LF brought together become one break", "\rX\n",
                   TUiScript().Key(kbRight).Key(kbDel).Type("y").Key(kbRight).Type("z"), "y\r\nz"});
  RunEditCases(cases);
}

// Up and Down aim for a remembered column, which passing through a shorter line does not change:
// from column 6 the cursor goes to 2 in "ab" and back to 6 below it. Moving sideways or typing
// sets it anew.
TEST(Memo, CursorMovement) {
  std::vector<TEditCase> cases;
  cases.push_back({"Right", "abc", TUiScript().Key(kbRight).Type("X"), "aXbc"});
  cases.push_back({"Left at the start stays", "abc", TUiScript().Key(kbLeft).Type("X"), "Xabc"});
  cases.push_back({"Right across a line end", "ab\r\ncd", TUiScript().Key(kbRight).Key(kbRight).Key(kbRight).Type("X"),
                   "ab\r\nXcd"});
  cases.push_back({"Left across a line end", "ab\r\ncd", TUiScript().Key(kbDown).Key(kbLeft).Type("X"), "abX\r\ncd"});
  cases.push_back({"Right at the end stays", "ab", TUiScript().Key(kbCtrlPgDn).Key(kbRight).Type("X"), "abX"});
  cases.push_back({"End and Home", "abc\r\ndef", TUiScript().Key(kbDown).Key(kbEnd).Type("X").Key(kbHome).Type("Y"),
                   "abc\r\nYdefX"});
  cases.push_back({"Down keeps the column", "abcdef\r\nabcdef",
                   TUiScript().Key(kbRight).Key(kbRight).Key(kbRight).Key(kbDown).Type("X"), "abcdef\r\nabcXdef"});
  cases.push_back({"Down to a shorter line goes to its end", "abcdef\r\nab\r\nabcdef",
                   TUiScript().Key(kbEnd).Key(kbDown).Type("X"), "abcdef\r\nabX\r\nabcdef"});
  cases.push_back({"the column survives a shorter line", "abcdef\r\nab\r\nabcdef",
                   TUiScript().Key(kbEnd).Key(kbDown).Key(kbDown).Type("X"), "abcdef\r\nab\r\nabcdefX"});
  cases.push_back({"Up keeps the column", "abcdef\r\n\r\nabcdef",
                   TUiScript().Key(kbCtrlPgDn).Key(kbLeft).Key(kbUp).Key(kbUp).Type("X"), "abcdeXf\r\n\r\nabcdef"});
  // Home and the typed X leave the cursor at column 1, so Up goes there and not to the column 6
  // that End had set earlier.
  cases.push_back({"typing sets a new column", "abcdef\r\nabcdef",
                   TUiScript().Key(kbEnd).Key(kbDown).Key(kbHome).Type("X").Key(kbUp).Type("Y"), "aYbcdef\r\nXabcdef"});
  cases.push_back(
      {"Up on the first line stays", "abc\r\ndef", TUiScript().Key(kbRight).Key(kbUp).Type("X"), "aXbc\r\ndef"});
  cases.push_back({"Down on the last line stays", "abc\r\ndef",
                   TUiScript().Key(kbDown).Key(kbRight).Key(kbDown).Type("X"), "abc\r\ndXef"});
  cases.push_back({"Ctrl+PgDn to the end, Ctrl+PgUp to the start", "ab\r\ncd",
                   TUiScript().Key(kbCtrlPgDn).Type("X").Key(kbCtrlPgUp).Type("Y"), "Yab\r\ncdX"});
  cases.push_back({"Ctrl+End to the end, Ctrl+Home to the start", "ab\r\ncd\r\nef",
                   TUiScript().Key(kbRight).Key(kbCtrlEnd).Type("X").Key(kbCtrlHome).Type("Y"), "Yab\r\ncd\r\nefX"});
  cases.push_back({"PgDn moves by the visible rows", Lines(10), TUiScript().Key(kbPgDn).Type("X"),
                   "L0\r\nL1\r\nL2\r\nXL3\r\nL4\r\nL5\r\nL6\r\nL7\r\nL8\r\nL9"});
  cases.push_back({"PgDn stops at the last line", Lines(4), TUiScript().Key(kbPgDn).Key(kbPgDn).Type("X"),
                   "L0\r\nL1\r\nL2\r\nXL3"});
  cases.push_back({"PgUp moves by the visible rows", Lines(10), TUiScript().Key(kbCtrlPgDn).Key(kbPgUp).Type("X"),
                   "L0\r\nL1\r\nL2\r\nL3\r\nL4\r\nL5\r\nL6X\r\nL7\r\nL8\r\nL9"});
  RunEditCases(cases);
}

// The limit counts bytes. After 1020 of 1024, four of the seven typed letters fit and the rest are
// dropped. Enter is refused as a whole at 1023, so no lone CR is left behind, and fits once
// Backspace has brought the text down to 1022.
TEST(Memo, TypingStopsAtTheBufferSize) {
  std::vector<TEditCase> cases;
  cases.push_back({"typing fills the last bytes", std::string(1020, 'a'), TUiScript().Key(kbCtrlPgDn).Type("bcdefgh"),
                   std::string(1020, 'a') + "bcde"});
  cases.push_back({"Enter needs two bytes of room", std::string(1023, 'a'), TUiScript().Key(kbCtrlPgDn).Key(kbEnter),
                   std::string(1023, 'a')});
  cases.push_back({"Enter fits into the last two bytes", std::string(1023, 'a'),
                   TUiScript().Key(kbCtrlPgDn).Key(kbBack).Key(kbEnter).Type("z"), std::string(1022, 'a') + "\r\n"});
  cases.push_back({"a full buffer takes a character after a deletion", std::string(1024, 'a'),
                   TUiScript().Type("x").Key(kbDel).Type("y"), "y" + std::string(1023, 'a')});
  RunEditCases(cases);
}

// Cutting 1023 letters plus a break at 1024 would keep the CR and lose the LF, so the cut moves
// back to 1023. With 1022 letters the break fits whole and only the b is lost.
TEST(Memo, SetTextCutsToTheBufferWithoutSplittingALineBreak) {
  struct Case {
    std::string text;
    std::size_t expectedSize;
  };
  for (const Case& c : {Case{std::string(1030, 'a'), 1024}, Case{std::string(1023, 'a') + "\r\nb", 1023},
                        Case{std::string(1022, 'a') + "\r\nb", 1024}, Case{"short", 5}, Case{"", 0}}) {
    // No size is given, so these cases also fix the memo's default limit at 1024 bytes.
    TMemo memo({0, 0, 100, 100});
    memo.SetText(c.text);
    EXPECT_EQ(memo.Text(), c.text.substr(0, c.expectedSize)) << c.text.size();
  }
  TMemo small({0, 0, 100, 100}, 4);
  small.SetText("ab\r\ncd");
  EXPECT_EQ(small.Text(), "ab\r\n");
}

TEST(Memo, ClickPlacesTheCursor) {
  struct Case {
    const char* name;
    int column, row;
    std::string after;
  };
  // A click outside the text is pulled to the nearest place in it: past a line's end to that end,
  // and below the last line to the last line, where the clicked column still counts.
  const Case cases[] = {
      {"inside the first line", 1, 0, "aXbc\r\ndefgh"},
      {"inside the second line", 3, 1, "abc\r\ndefXgh"},
      {"right of a line's end", 15, 0, "abcX\r\ndefgh"},
      {"below the last line", 1, 2, "abc\r\ndXefgh"},
  };
  for (const auto& c : cases) {
    TMemoDialog dialog("abc\r\ndefgh");
    TToolkitHarness h(TUiScript().Click(dialog.CellOnScreen(c.column, c.row)).Type("X").Key(kbEsc));
    h.Exec(dialog);
    EXPECT_EQ(dialog.memo->Text(), c.after) << c.name;
  }
}

// Three Downs scroll by a single line, just enough to show L3, while PgDn moves the view by a
// whole page although it reaches the same line.
TEST(Memo, ScrollsToKeepTheCursorInView) {
  struct Case {
    const char* name;
    std::string text;
    TUiScript keys;
    std::vector<std::string> shown;
  };
  // With 36 characters, End puts the cursor at column 36. The view then starts at column 17 and
  // shows 19 characters, the twentieth cell being left for the cursor. The sideways shift applies
  // to the other lines too, so "short" disappears from the screen.
  const std::string longLine = "0123456789abcdefghijklmnopqrstuvwxyz";
  Case cases[] = {
      {"start", Lines(10), TUiScript(), {"L0", "L1", "L2"}},
      {"one line below", Lines(10), TUiScript().Key(kbDown).Key(kbDown).Key(kbDown), {"L1", "L2", "L3"}},
      {"the end", Lines(10), TUiScript().Key(kbCtrlPgDn), {"L7", "L8", "L9"}},
      {"the end by Ctrl+End", Lines(10), TUiScript().Key(kbCtrlEnd), {"L7", "L8", "L9"}},
      {"the start by Ctrl+Home", Lines(10), TUiScript().Key(kbCtrlEnd).Key(kbCtrlHome), {"L0", "L1", "L2"}},
      {"a page down", Lines(10), TUiScript().Key(kbPgDn), {"L3", "L4", "L5"}},
      {"sideways at a long line's end",
       longLine + "\r\nshort",
       TUiScript().Key(kbEnd),
       {longLine.substr(longLine.size() - kColumns + 1)}},
      {"back to the start of the line", longLine, TUiScript().Key(kbEnd).Key(kbHome), {longLine.substr(0, kColumns)}},
  };
  for (auto& c : cases) {
    std::vector<std::string> lines;
    TMemoDialog dialog(c.text);
    TToolkitHarness h(std::move(c.keys.Check([&](const TUiScreen& s) { lines = s.TextLines(); }).Key(kbEsc)));
    h.Exec(dialog);
    // The dialog's title and the status line are shown too.
    std::erase_if(lines, [](const std::string& line) { return line == "Memo" || line == "F1-Help"; });
    EXPECT_EQ(lines, c.shown) << c.name;
  }
}

TEST(Memo, DescribesItsText) {
  TViewInfo shown;
  TMemoDialog dialog("");
  // The text is typed rather than set, so the description has to reflect edits made during the
  // run. TextUtf8 converts the letters and leaves the CR LF as it is.
  TToolkitHarness h(TUiScript()
                        .Type("Да")
                        .Key(kbEnter)
                        .Type("нет")
                        .Check([&](const TUiScreen& s) {
                          const TViewInfo modal = s.Modal();
                          if (const TViewInfo* memo = FindView(modal, "memo")) shown = *memo;
                        })
                        .Key(kbEsc));
  h.Exec(dialog);
  EXPECT_EQ(shown.Role, "memo");
  EXPECT_EQ(TextUtf8(shown), "Да\r\nнет");
  EXPECT_TRUE(shown.Focused);
}

// Ten lines in three rows allow a first line of 7 at most. One notch down gives 3, two more stop
// at 7 instead of 9, and one back gives 4. The text itself must come out unchanged.
TEST(Memo, TheWheelScrollsTheLinesWithinTheText) {
  TMemoDialog dialog(Lines(10));
  std::vector<std::vector<std::string>> shown;
  // Adds one screen per Check, so the entries of shown follow the order of the wheel turns in the
  // script.
  const auto look = [&](const TUiScreen& s) {
    std::vector<std::string> lines = s.TextLines();
    std::erase_if(lines, [](const std::string& line) { return line == "Memo" || line == "F1-Help"; });
    shown.push_back(lines);
  };
  const TPoint over = dialog.CellOnScreen(1, 1);
  TToolkitHarness h(TUiScript()
                        .Wheel(over, -1)  // three lines down
                        .Check(look)
                        .Wheel(over, -2)  // to the last page and no further
                        .Check(look)
                        .Wheel(over, 1)
                        .Check(look)
                        .Key(kbEsc));
  h.Exec(dialog);
  // Stops the test here if a Check did not run, since the lines below index three entries.
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0], (std::vector<std::string>{"L3", "L4", "L5"}));
  EXPECT_EQ(shown[1], (std::vector<std::string>{"L7", "L8", "L9"}));
  EXPECT_EQ(shown[2], (std::vector<std::string>{"L4", "L5", "L6"}));
  EXPECT_EQ(dialog.memo->Text(), Lines(10));
}
