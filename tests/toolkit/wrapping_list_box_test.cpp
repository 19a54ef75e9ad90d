/*
 * Tests a list whose long entries take several rows. WrapText is checked by itself; the other
 * behaviour is mostly driven by scripted keys and clicks in a small dialog, which ends with a
 * command that encodes the chosen entry. Focus moves by entries while paging counts rows, so the
 * tests share one set of entries with known row counts. Checks made while the dialog runs compare
 * the drawn text and colours with that layout.
 */
#include "toolkit/wrapping_list_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/toolkit_harness.h"
#include "toolkit/program.h"
#include "toolkit/window.h"

using testing_support::TToolkitHarness;

namespace {

constexpr int kRows = 5;
constexpr int kColumns = 20;
// Added to the entry's index to form the dialog's result; subtracting it again gives the entry.
constexpr std::uint16_t kChosen = 1000;

// Entries of 1, 3, 1, 2, 1 and 1 rows in a list of 20 columns: 9 rows in all.
std::vector<std::string> MixedEntries() {
  // Later rows of an entry are indented by two columns, which leaves 18. Entry 1 therefore breaks
  // after five words (20 characters with the blank), then after four, and leaves two. The paging
  // and click tests depend on these row counts.
  return {"Zero",
          "One one one one one one one one one one one",  // 43 characters
          "Two",
          "Three three three three three",  // 29 characters
          "Four",
          "Five"};
}

// A dialog at a fixed place with a wrapping list of five rows of 20 columns;
// the list's own activation, Enter and a double click, ends it with kChosen +
// the entry.
class TWrapDialog : public TDialog {
 public:
  // The dialog owns the list, and the handler captures this, so the dialog must stay where it was
  // built while the list can call it.
  explicit TWrapDialog(std::vector<std::string> entries) : TDialog(TRect{100, 50, 340, 200}, "List") {
    list = &Insert(std::make_unique<TWrappingListBox>(
        TRect{10, 10, 10 + kColumns * kCellWidth, 10 + TListBox::kTopMargin + kRows * kCellHeight}));
    list->SetList(std::move(entries), 0);
    list->OnActivate = [this](int index) { EndModal(TCommand{static_cast<std::uint16_t>(kChosen + index)}); };
  }
  // The screen pixel in the middle of the list's visible row `row`.
  TPoint RowOnScreen(int row) const {
    // Counts rows on the screen from the top, not entries. The menu bar's height is added because
    // scripts click at screen positions.
    return list->MakeGlobal({50, TListBox::kTopMargin + row * kCellHeight + kCellHeight / 2}) +
           TPoint{0, kMenuBarHeight};
  }
  TWrappingListBox* list;
};

// The texts drawn inside the list, top to bottom, as (column, text) per row.
std::vector<std::pair<int, std::string>> DrawnRows(const TUiScreen& screen, const TWrappingListBox& list) {
  const TRect area{list.MakeGlobal({0, 0}), list.MakeGlobal({list.Width(), list.Height()})};
  std::vector<TTextRun> runs;
  for (const auto& run : screen.Buffer().TextRuns())
    if (area.Contains(run.Where)) runs.push_back(run);
  // Sorts by height alone, so the order of two runs at the same height is unspecified; callers
  // count on one run per row.
  std::sort(runs.begin(), runs.end(), [](const TTextRun& a, const TTextRun& b) { return a.Where.Y < b.Where.Y; });
  std::vector<std::pair<int, std::string>> rows;
  for (const auto& run : runs) {
    // Blanks at the end count too: a row of 20 characters ends exactly at the list's right edge
    // and still passes.
    EXPECT_LE(run.Where.X + static_cast<int>(run.Text.size()) * kCellWidth, area.B.X) << run.Text << " is cut";
    // The column is relative to the list, so an indented row shows up as 2.
    rows.emplace_back((run.Where.X - area.A.X) / kCellWidth, run.Text);
  }
  return rows;
}

}  // namespace

// The two numbers are the widths of the first row and of the later ones. With 9 and 7, "one two "
// fits the first row, "three " the second, and "four" is left for a third.
TEST(WrappingListBox, WrapTextBreaksAfterBlanksAndGivesTheTextBack) {
  struct Case {
    const char* text;
    int first, rest;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"", 5, 3, {""}},
      {"short", 10, 8, {"short"}},
      {"abcde", 5, 3, {"abcde"}},
      {"abc def ghi", 5, 5, {"abc ", "def ", "ghi"}},
      {"abcd efgh", 4, 4, {"abcd ", "efgh"}},        // the blank at the break hangs
      {"ab   cd", 3, 3, {"ab   ", "cd"}},            // so do several
      {"abcdefghij", 4, 3, {"abcd", "efg", "hij"}},  // no blank: cut at the width
      {"a bcdefgh", 4, 4, {"a ", "bcde", "fgh"}},    // a word longer than a row is cut
      {"   abcdef", 4, 4, {"   a", "bcde", "f"}},    // blanks alone are no row
      {"one two three four", 9, 7, {"one two ", "three ", "four"}},
      {"x", 0, 0, {"x"}},  // rows are at least one column wide
  };
  for (const auto& c : cases) {
    const auto rows = TWrappingListBox::WrapText(c.text, c.first, c.rest);
    EXPECT_EQ(rows, c.rows) << c.text;
    // No character may get lost or be added, so the rows joined together must give the text again.
    std::string joined;
    for (const auto& row : rows) joined += row;
    EXPECT_EQ(joined, c.text);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const std::string_view row(rows[i]);
      // For a row that is empty or all blanks the search returns npos, and adding 1 wraps it to 0,
      // the right visible length.
      const std::size_t visible = row.find_last_not_of(' ') + 1;
      // Only blanks may hang over the width. A width of 0 is treated as 1, as in the "x" case.
      EXPECT_LE(visible, static_cast<std::size_t>(std::max(1, i == 0 ? c.first : c.rest))) << c.text << " row " << i;
    }
  }
}

// Five rows are visible: entry 0, the three rows of entry 1, and entry 2. Together the rows of
// entry 1 hold its whole text, and Enter chooses it as one entry.
TEST(WrappingListBox, EveryCharacterOfALongEntryIsDrawnOnRowsOfItsOwn) {
  TWrapDialog dialog(MixedEntries());
  std::vector<std::pair<int, std::string>> rows;
  bool saved = false;
  TToolkitHarness h(TUiScript()
                        .Key(kbDown)
                        .Check([&](const TUiScreen& screen) {
                          rows = DrawnRows(screen, *dialog.list);
                          saved = screen.SavePng(std::filesystem::path(ZUNTA_BINARY_DIR) / "wrapping_list_box.png");
                        })
                        .Key(kbEnter));
  EXPECT_EQ(static_cast<int>(h.Exec(dialog)), kChosen + 1);
  EXPECT_TRUE(saved);
  const std::vector<std::pair<int, std::string>> expected = {
      {0, "Zero"}, {0, "One one one one one "}, {2, "one one one one "}, {2, "one one"}, {0, "Two"},
  };
  EXPECT_EQ(rows, expected);
}

// Entry 1 is focused and takes rows 1 to 3, so these share a colour; rows 0 and 4 belong to other
// entries and share a different one.
TEST(WrappingListBox, TheFocusBarCoversEveryRowOfTheFocusedEntry) {
  TWrapDialog dialog(MixedEntries());
  std::vector<std::uint8_t> rowColours;
  TToolkitHarness h(TUiScript()
                        .Key(kbDown)
                        .Check([&](const TUiScreen& screen) {
                          for (int row = 0; row < kRows; ++row) {
                            // The right edge of the row, where no text is drawn.
                            const TPoint p = dialog.list->MakeGlobal({dialog.list->Width() - 1,
                                                                      TListBox::kTopMargin + row * kCellHeight + 1}) +
                                             TPoint{0, kMenuBarHeight};
                            rowColours.push_back(screen.Buffer().At(p.X, p.Y));
                          }
                        })
                        .Key(kbEnter));
  h.Exec(dialog);
  // Without five samples the indexing below would read past the end, so the test stops here.
  ASSERT_EQ(rowColours.size(), static_cast<std::size_t>(kRows));
  EXPECT_EQ(rowColours[1], rowColours[2]);
  EXPECT_EQ(rowColours[1], rowColours[3]);
  EXPECT_NE(rowColours[0], rowColours[1]);
  EXPECT_EQ(rowColours[0], rowColours[4]);
}

// Paging follows the rows: entry 3 starts on row 5, which is where one page down from row 0
// arrives. From the last row, 8, a page up arrives at row 3, which is still part of entry 1.
TEST(WrappingListBox, KeysMoveByEntriesAndPagesByRowsAndTheFocusedEntryIsShownWhole) {
  struct Case {
    const char* name;
    TUiScript keys;
    int expected;
  };
  Case cases[] = {
      {"nothing", TUiScript(), 0},
      {"down", TUiScript().Key(kbDown), 1},
      {"down twice: past the three rows of entry 1", TUiScript().Key(kbDown).Key(kbDown), 2},
      {"down to entry 3, whose second row is below the first page", TUiScript().Key(kbDown).Key(kbDown).Key(kbDown), 3},
      {"end", TUiScript().Key(kbEnd), 5},
      {"end, up", TUiScript().Key(kbEnd).Key(kbUp), 4},
      {"down at the bottom stays", TUiScript().Key(kbEnd).Key(kbDown), 5},
      {"up at the top stays", TUiScript().Key(kbUp), 0},
      {"home", TUiScript().Key(kbEnd).Key(kbHome), 0},
      {"page down: the entry on the row five below", TUiScript().Key(kbPgDn), 3},
      {"two pages down stop at the last", TUiScript().Key(kbPgDn).Key(kbPgDn), 5},
      {"page up from the last", TUiScript().Key(kbEnd).Key(kbPgUp), 1},
      {"page up stops at the first", TUiScript().Key(kbDown).Key(kbPgUp), 0},
      {"ctrl+page down, ctrl+page up", TUiScript().Key(kbCtrlPgDn).Key(kbCtrlPgUp), 0},
  };
  const auto entries = MixedEntries();
  for (auto& c : cases) {
    // A new dialog for each case, so the focus starts at entry 0 again.
    TWrapDialog dialog(entries);
    bool whole = false;
    // Appended behind the case's own keys, so it sees the list after they have taken effect and
    // before Enter closes the dialog.
    c.keys.Check([&](const TUiScreen& screen) {
      // Every row of the focused entry is on the screen.
      const auto drawn = DrawnRows(screen, *dialog.list);
      std::string shown;
      for (const auto& row : dialog.list->Rows())
        if (row.Entry == dialog.list->Focused()) shown += row.Text;
      std::string seen;
      for (const auto& [column, text] : drawn) seen += text;
      // Compares joined texts: the focused entry's rows must appear complete and in order among
      // the drawn ones. If the check never ran, whole would stay false and the case would fail.
      whole = seen.find(shown) != std::string::npos;
    });
    TToolkitHarness h(std::move(c.keys.Key(kbEnter)));
    EXPECT_EQ(static_cast<int>(h.Exec(dialog)) - kChosen, c.expected) << c.name;
    EXPECT_TRUE(whole) << c.name;
  }
}

// Row 3 is the last row of entry 1 and row 4 belongs to entry 2, so the cases cover both sides of
// that boundary.
TEST(WrappingListBox, AClickOnAnyRowOfAnEntryFocusesItAndADoubleClickChoosesIt) {
  struct Case {
    int row;
    int expected;
  };
  for (const Case c : {Case{0, 0}, Case{1, 1}, Case{3, 1}, Case{4, 2}}) {
    TWrapDialog dialog(MixedEntries());
    TToolkitHarness h(TUiScript().Click(dialog.RowOnScreen(c.row)).Key(kbEnter));
    EXPECT_EQ(static_cast<int>(h.Exec(dialog)) - kChosen, c.expected) << "row " << c.row;
  }
  TWrapDialog dialog(MixedEntries());
  // There is no Enter in this script: the double click itself must end the dialog, here on the
  // middle row of entry 1.
  TToolkitHarness h(TUiScript().DoubleClick(dialog.RowOnScreen(2)));
  EXPECT_EQ(static_cast<int>(h.Exec(dialog)) - kChosen, 1);
}

// Needs no dialog, as nothing is drawn. The nine rows do not fit into the height of 100, yet all
// six entries are described, with their text unwrapped.
TEST(WrappingListBox, DescribesEachEntryWhole) {
  TWrappingListBox list({0, 0, kColumns * kCellWidth, 100});
  list.SetList(MixedEntries(), 1);
  TViewInfo info;
  list.Describe(info);
  EXPECT_EQ(info.Items, MixedEntries());
  EXPECT_EQ(info.Selected, 1);
}
