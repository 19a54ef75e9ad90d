// The dialog helpers of the class-name and pupil-name editors.
#include <gtest/gtest.h>

#include "people/key_dialog.h"
#include "people/labeled_line.h"
#include "platform/cp866.h"
#include "support/toolkit_harness.h"

using testing_support::TToolkitHarness;

// Text typed after each arrow shows where the focus went: x enters the first line, Right leads to
// the second, which takes y, and Left returns so that z follows x. Had Left moved the cursor
// instead, the first line could not read "xz".
TEST(NameDialogs, KeyDialogArrowsMoveTheFocusAndEnterConfirms) {
  struct TTwoLines : TKeyDialog {
    TTwoLines() : TKeyDialog(540, 80, "") {
      first = &Insert(std::make_unique<TLabeledLine>(20, 10, "A", 25, *this));
      second = &Insert(std::make_unique<TLabeledLine>(20, 40, "B", 25, *this));
      first->Focus();
    }
    // Borrowed pointers: Insert takes over the unique_ptr of each line, so these are good only
    // while the dialog lives.
    TLabeledLine* first;
    TLabeledLine* second;
  };
  {
    TToolkitHarness h(TUiScript().Type("x").Key(kbRight).Type("y").Key(kbLeft).Type("z").Key(kbEnter));
    TTwoLines dialog;
    EXPECT_EQ(h.Exec(dialog), cmOK);
    EXPECT_EQ(dialog.first->Text(), "xz");  // the cursor never moved inside a line
    EXPECT_EQ(dialog.second->Text(), "y");
  }
  {
    TToolkitHarness h(TUiScript().Type("x").Key(kbEsc));
    TTwoLines dialog;
    EXPECT_EQ(h.Exec(dialog), cmCancel);
  }
}

TEST(NameDialogs, LabeledLineLaysOutItsLabelAndMarksFocusByBackground) {
  TKeyDialog dialog(540, 80, "");
  TLabeledLine& line =
      dialog.Insert(std::make_unique<TLabeledLine>(20, 20, "Укажите название класса или группы"_cp, 25, dialog));
  // Label, box, line.
  ASSERT_EQ(dialog.Children().size(), 3u);
  // The label's characters. The box then runs from 20 + 272 + 8 = 300 to 20 + 8 * 61 = 508, that
  // is 26 cells of 8 for a text of 25.
  const int labelLength = 34;
  EXPECT_EQ(dialog.Children()[0]->Bounds().A, (TPoint{20, 22}));
  EXPECT_EQ(dialog.Children()[1]->Bounds(), (TRect{20 + 8 * labelLength + 8, 20, 20 + 8 * (25 + labelLength + 2), 40}));
  EXPECT_EQ(line.Bounds(), dialog.Children()[1]->Bounds().Grown(-3, -2));
  EXPECT_EQ(line.MaxLength(), 25u);
  line.SetState(sfFocused, false);
  EXPECT_EQ(std::vector<std::uint8_t>(line.GetPalette().begin(), line.GetPalette().end()),
            (std::vector<std::uint8_t>{24, 20, 16, 22}));
  line.SetState(sfFocused, true);
  EXPECT_EQ(line.GetPalette()[0], 15);
  // 24 heads the unfocused palette checked above, so a focused line must not come out in that
  // colour.
  EXPECT_NE(line.MapColor(1), dialog.MapColor(24));
}
