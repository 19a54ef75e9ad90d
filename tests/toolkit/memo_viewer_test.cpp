/*
 * Checks TMemoViewer, a read-only text view, both on its own and inside a dialog run by scripted
 * input. Wrapping and scrolling are tested directly through WrapRows and ScrollRows, then together
 * by rolling the wheel over a shown viewer. Checks in the script copy what the screen shows at
 * that moment, and the expectations follow once the dialog has closed.
 */
#include "toolkit/memo_viewer.h"

#include <gtest/gtest.h>

#include "support/toolkit_harness.h"
#include "toolkit/list_box.h"
#include "toolkit/program.h"
#include "toolkit/window.h"

using testing_support::TToolkitHarness;

namespace {

// Puts the break before every line but the first, so the text has exactly `count` lines: Lines(3)
// is "L0\r\nL1\r\nL2".
std::string Lines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += (i ? "\r\n" : "") + std::string("L") + std::to_string(i);
  return text;
}

}  // namespace

TEST(MemoViewer, TakesNeitherFocusNorKeys) {
  struct TViewerDialog : TDialog {
    TViewerDialog() : TDialog(TRect{20, 20, 420, 300}, "Viewer") {
      // The dialog takes over the viewer through the unique_ptr; the raw pointers only reach views
      // it holds and are good as long as the dialog lives.
      viewer = &Insert(std::make_unique<TMemoViewer>(TRect{10, 10, 370, 100}));
      viewer->SetText("read\r\nonly");
      list = &Insert(std::make_unique<TListBox>(TRect{10, 120, 370, 200}));
      list->SetList({"first", "second"});
    }
    TMemoViewer* viewer;
    TListBox* list;
  } dialog;
  TViewInfo viewerShown;
  // The list is there to receive the keys the viewer refuses: the one Down must take it from row 0
  // to row 1, while the typed letters, Back and Enter leave the viewer's text alone. The click
  // aims at the viewer itself, with the menu bar's height added to get from MakeGlobal's point to
  // the script's.
  TToolkitHarness h(TUiScript()
                        .Type("xy")
                        .Key(kbDown)
                        .Key(kbTab)
                        .Key(kbBack)
                        .Key(kbEnter)
                        .Click(dialog.viewer->MakeGlobal({20, 20}) + TPoint{0, kMenuBarHeight})
                        .Check([&](const TUiScreen& s) {
                          // FindView gives a pointer into this local readback, so what it finds is
                          // copied out before the check returns.
                          const TViewInfo modal = s.Modal();
                          if (const TViewInfo* memo = FindView(modal, "memo")) viewerShown = *memo;
                        })
                        .Key(kbEsc));
  h.Exec(dialog);
  EXPECT_EQ(dialog.viewer->Text(), "read\r\nonly");
  EXPECT_EQ(TextUtf8(viewerShown), "read\r\nonly");
  EXPECT_FALSE(viewerShown.Focused);
  EXPECT_EQ(dialog.list->Focused(), 1);
  EXPECT_FALSE(dialog.viewer->Focus());
}

TEST(MemoViewer, SetTextCutsToTheBufferAsAMemoDoes) {
  // With room for 4 characters the cut falls right after the CR LF. Without a size given, 1024 of
  // the 1030 characters stay.
  TMemoViewer viewer({0, 0, 100, 100}, 4);
  viewer.SetText("ab\r\ncd");
  EXPECT_EQ(viewer.Text(), "ab\r\n");
  TMemoViewer usual({0, 0, 100, 100});
  usual.SetText(std::string(1030, 'a'));
  EXPECT_EQ(usual.Text(), std::string(1024, 'a'));
}

TEST(MemoViewer, WrapRowsBreaksLinesAtBlanksThatFit) {
  struct Case {
    const char* name;
    std::string text;
    int columns;
    std::vector<std::string> rows;
  };
  // A row ends at the last blank that lets it fit, and the blanks at the break belong to neither
  // row. In "one two three four" 9 columns reach the t of "three", so the row ends after "two";
  // "three four" has 10 characters and breaks again. Only a word wider than the row is cut inside.
  const Case cases[] = {
      {"short lines stay", "ab\r\ncd", 10, {"ab", "cd"}},
      {"at the last blank that fits", "one two three four", 9, {"one two", "three", "four"}},
      {"a run of blanks at the break goes", "one   two", 4, {"one", "two"}},
      {"a word longer than the row is cut", "abcdefghij kl", 4, {"abcd", "efgh", "ij", "kl"}},
      {"exactly the row", "abcd efgh", 4, {"abcd", "efgh"}},
      {"an empty line stays a row", "a\r\n\r\nb", 5, {"a", "", "b"}},
      {"a lone CR and a lone LF break too", "a\rb\nc", 5, {"a", "b", "c"}},
      {"the empty text is one empty row", "", 5, {""}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> rows;
    for (const std::string_view row : TMemoViewer::WrapRows(c.text, c.columns)) rows.emplace_back(row);
    EXPECT_EQ(rows, c.rows) << c.name;
  }
}

TEST(MemoViewer, ScrollsByTheWheelAndShowsArrowsForMoreRows) {
  // Three rows of 20 columns, 19 for the text beside the arrows' column.
  constexpr int kRows = 3, kColumns = 20;
  // With 19 columns for text, "the fourth line" (15) fits but "the fourth line wraps" (21) does
  // not, so this line takes two rows.
  const std::string text = Lines(3) + "\r\nthe fourth line wraps at a blank\r\nL5";
  TDialog dialog(TRect{100, 50, 400, 250}, "Viewer");
  TMemoViewer& viewer = dialog.Insert(
      std::make_unique<TMemoViewer>(TRect{10, 10, 10 + 2 * TMemoViewer::kTextMargin + kColumns * kCellWidth,
                                          10 + TMemoViewer::kTopMargin + kRows * kCellHeight}));
  viewer.SetText(text);
  struct TShown {
    std::vector<std::string> rows;
    bool above = false, below = false;
    int topRow = 0;
  };
  std::vector<TShown> shown;
  const auto look = [&](const TUiScreen& s) {
    TShown seen;
    // Sorts the drawn text into arrows and rows. The dialog's title and the status line's label
    // are on the same screen and have to be left out.
    for (const TTextRun& run : s.Buffer().TextRuns()) {
      if (run.Text == std::string(1, TMemoViewer::kMoreAbove))
        seen.above = true;
      else if (run.Text == std::string(1, TMemoViewer::kMoreBelow))
        seen.below = true;
      else if (run.Text != "Viewer" && run.Text != "F1-Help")
        seen.rows.push_back(run.Text);
    }
    seen.topRow = viewer.TopRow();
    shown.push_back(seen);
  };
  const TPoint over = viewer.MakeGlobal({TMemoViewer::kTextMargin + 2 * kCellWidth, 20}) + TPoint{0, kMenuBarHeight};
  TToolkitHarness h(TUiScript()
                        .Check(look)
                        .Wheel(over, -1)  // three rows down, the last ones
                        .Check(look)
                        .Wheel(over, -1)  // no further
                        .Check(look)
                        .Wheel(over, 1)
                        .Check(look)
                        .Key(kbEsc));
  h.Exec(dialog);
  // The entries are indexed below, so a check that did not run must stop the test here.
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[0].rows, (std::vector<std::string>{"L0", "L1", "L2"}));
  EXPECT_FALSE(shown[0].above);
  EXPECT_TRUE(shown[0].below);
  // Six rows in all: L0, L1, L2, the fourth line in two rows, L5.
  EXPECT_EQ(shown[1].rows, (std::vector<std::string>{"the fourth line", "wraps at a blank", "L5"}));
  EXPECT_EQ(shown[1].topRow, 3);
  EXPECT_TRUE(shown[1].above);
  EXPECT_FALSE(shown[1].below);
  EXPECT_EQ(shown[2].rows, shown[1].rows);
  EXPECT_EQ(shown[3].rows, shown[0].rows);
  EXPECT_EQ(shown[3].topRow, 0);
  // The text itself is unchanged.
  EXPECT_EQ(viewer.Text(), text);
}

TEST(MemoViewer, ScrollRowsStaysWithinTheWrappedRows) {
  TMemoViewer viewer({0, 0, 2 * TMemoViewer::kTextMargin + 20 * kCellWidth, TMemoViewer::kTopMargin + 3 * kCellHeight});
  viewer.SetText(Lines(5));
  viewer.ScrollRows(1);
  EXPECT_EQ(viewer.TopRow(), 1);
  // Five rows with three in view leave 5 - 3 = 2 as the last top row.
  viewer.ScrollRows(10);
  EXPECT_EQ(viewer.TopRow(), 2);
  viewer.ScrollRows(-10);
  EXPECT_EQ(viewer.TopRow(), 0);
  // Scrolled away from the top first, so that the 0 below can only come from SetText.
  viewer.ScrollRows(2);
  viewer.SetText("again");
  EXPECT_EQ(viewer.TopRow(), 0);
}
