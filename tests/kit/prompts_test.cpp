// The small prompts and dialog helpers, each run modally on the headless screen.
#include <gtest/gtest.h>

#include "kit/difficulty_dialog.h"
#include "kit/item_kind_dialog.h"
#include "kit/key_dialog.h"
#include "kit/labeled_line.h"
#include "kit/test_number_dialog.h"
#include "platform/cp866.h"
#include "support/toolkit_harness.h"
#include "toolkit/input_line.h"

using testing_support::TToolkitHarness;

// Each script is a full run of keys, and -1 stands for a cancelled dialog. In the first case Enter
// is refused on an empty line, on "0" and on "00"; two Backspaces clear the line and 7 is
// accepted.
TEST(Prompts, TestNumberKeyRules) {
  struct Case {
    const char* name;
    TUiScript script;
    int expected;
  };
  Case cases[] = {
      {"empty, zero and two zeros stay open",
       TUiScript().Key(kbEnter).Type("0").Key(kbEnter).Type("0").Key(kbEnter).Key(kbBack).Key(kbBack).Type("7").Key(
           kbEnter),
       7},
      {"0 and 7", TUiScript().Type("07").Key(kbEnter), 7},
      {"two nines", TUiScript().Type("99").Key(kbEnter), 99},
      {"letters cannot be typed", TUiScript().Type("a1b2").Key(kbEnter), 12},
      {"a third digit does not fit", TUiScript().Type("123").Key(kbEnter), 12},
      {"Esc", TUiScript().Type("5").Key(kbEsc), -1},
      {"the close command", TUiScript().Key(kbShiftF3), -1},
      {"eleven is a number, not a cancel", TUiScript().Type("11").Key(kbEnter), 11},
  };
  for (auto& c : cases) {
    // The harness takes the script over, which is why the loop uses a non-const reference. Each
    // case gets a fresh program, so no keys or focus carry over.
    TToolkitHarness h(std::move(c.script));
    EXPECT_EQ(TTestNumberDialog::Ask(h.program.Desktop()), c.expected) << c.name;
    // A dialog that closed too early would leave keys of the script unplayed, even if its result
    // happened to be right.
    EXPECT_TRUE(h.backend.Finished()) << c.name;
  }
}

TEST(Prompts, AnEndingCommandFromElsewhereIsNoNumber) {
  for (const std::uint16_t command : {cmOK, cmCancel, cmYes, cmNo}) {
    // The braces matter: with round brackets this line would declare a function instead of a
    // harness.
    TToolkitHarness h{TUiScript()};
    h.program.PutEvent(TEvent::Command(command));
    // Nothing was typed, so the code of the command that ended the dialog must not come back as a
    // test number.
    EXPECT_EQ(TTestNumberDialog::Ask(h.program.Desktop()), -1) << command;
  }
}

TEST(Prompts, TestNumberCloseBoxCancels) {
  // Built only to ask for its size, so the click follows the dialog if its measures change.
  TTestNumberDialog probe;
  // The dialog is centred on the desktop; its close box sits at the left of the title bar.
  const TPoint closeBox{(640 - probe.Width()) / 2 + 8, 3 + (457 - probe.Height()) / 2 + 8};
  TToolkitHarness h(TUiScript().Click(closeBox));
  EXPECT_EQ(TTestNumberDialog::Ask(h.program.Desktop()), -1);
}

TEST(Prompts, ItemKindOffersThreeKindsWithTheChoicePreselected) {
  struct Case {
    const char* name;
    TUiScript script;
    std::optional<int> expected;
  };
  // The results count the kinds from 1 in the order shown. Choice is 2, so one step up gives 1 and
  // one step down gives 3.
  Case cases[] = {
      {"Enter at once", TUiScript().Key(kbEnter), 2},
      {"up", TUiScript().Key(kbUp).Key(kbEnter), 1},
      {"down", TUiScript().Key(kbDown).Key(kbEnter), 3},
      {"Esc", TUiScript().Key(kbEsc), std::nullopt},
      {"close command", TUiScript().Key(kbShiftF3), std::nullopt},
  };
  for (auto& c : cases) {
    TToolkitHarness h(std::move(c.script));
    EXPECT_EQ(TItemKindDialog::Ask(h.program), c.expected) << c.name;
    EXPECT_TRUE(h.backend.Finished()) << c.name;
  }
  TToolkitHarness h(TUiScript()
                        .Check([](const TUiScreen& screen) {
                          EXPECT_EQ(screen.ModalTitle(), "Выберите тип вопроса");
                          const TViewInfo modal = screen.Modal();
                          const TViewInfo* radio = FindView(modal, "radio");
                          // A failed ASSERT leaves only this lambda; the Enter that follows in the
                          // script still closes the dialog.
                          ASSERT_NE(radio, nullptr);
                          EXPECT_EQ(ItemsUtf8(*radio),
                                    (std::vector<std::string>{"Сообщение", "Выбор ответа", "Фиксированный ответ"}));
                        })
                        .Key(kbEnter));
  TItemKindDialog dialog;
  h.program.ExecView(dialog);
}

TEST(Prompts, DifficultyCanOnlyBeLeftWithANumber) {
  // Esc and the close command must do nothing and Enter on "0" must be refused. Backspace then
  // removes the zero, and 15 is the first input that ends the dialog.
  TToolkitHarness h(TUiScript().Key(kbEsc).Key(kbShiftF3).Type("0").Key(kbEnter).Key(kbBack).Type("15").Key(kbEnter));
  EXPECT_EQ(TDifficultyDialog::Ask(h.program.Desktop()), 15);
  EXPECT_TRUE(h.backend.Finished());
}

TEST(Prompts, KeyDialogArrowsMoveTheFocusAndEnterConfirms) {
  struct TTwoLines : TKeyDialog {
    TTwoLines() : TKeyDialog(540, 80, "") {
      // The dialog owns the lines; the pointers kept here are valid only as long as it lives.
      first = &Insert(std::make_unique<TLabeledLine>(20, 10, "A", 25, *this));
      second = &Insert(std::make_unique<TLabeledLine>(20, 40, "B", 25, *this));
      first->Focus();
    }
    TLabeledLine* first;
    TLabeledLine* second;
  };
  {
    // "x" goes to the first line, "y" to the second, "z" back to the first. Had the arrows moved
    // the cursor instead, the first line would hold "xzy" and the second nothing.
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

TEST(Prompts, LabeledLineLaysOutItsLabelAndMarksFocusByBackground) {
  TKeyDialog dialog(540, 80, "");
  TLabeledLine& line =
      dialog.Insert(std::make_unique<TLabeledLine>(20, 20, "Укажите название класса или группы"_cp, 25, dialog));
  // Label, box, line.
  ASSERT_EQ(dialog.Children().size(), 3u);
  // The number of characters in the label, at 8 pixels each. The box thus runs from 20 + 272 + 8 =
  // 300 to 20 + 8 * 61 = 508.
  const int labelLength = 34;
  EXPECT_EQ(dialog.Children()[0]->Bounds().a, (TPoint{20, 22}));
  EXPECT_EQ(dialog.Children()[1]->Bounds(), (TRect{20 + 8 * labelLength + 8, 20, 20 + 8 * (25 + labelLength + 2), 40}));
  EXPECT_EQ(line.Bounds(), dialog.Children()[1]->Bounds().Grown(-3, -2));
  EXPECT_EQ(line.MaxLength(), 25u);
  // The focus state is set by hand because no program runs here to move it.
  line.SetState(sfFocused, false);
  EXPECT_EQ(std::vector<std::uint8_t>(line.GetPalette().begin(), line.GetPalette().end()),
            (std::vector<std::uint8_t>{24, 20, 16, 22}));
  line.SetState(sfFocused, true);
  EXPECT_EQ(line.GetPalette()[0], 15);
  // Different palette entries could still end in the same colour, so the mapped colours are
  // compared as well: the focused background against entry 24, the unfocused one.
  EXPECT_NE(line.MapColor(1), dialog.MapColor(24));
}
