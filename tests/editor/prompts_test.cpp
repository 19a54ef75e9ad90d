// The prompts of the item editor, each run modally on the headless screen.
#include <gtest/gtest.h>

#include "data/bank/item_index.h"
#include "editor/difficulty_dialog.h"
#include "editor/item_kind_dialog.h"
#include "editor/test_number_dialog.h"
#include "platform/cp866.h"
#include "support/toolkit_harness.h"

using testing_support::TToolkitHarness;

// Each script runs one whole dialog. In the first, Enter on an empty field, on "0" and on "00"
// leaves the dialog open, two Backspaces empty the field, and "7" with Enter gives 7. "07" is read
// as a number, so its leading zero is dropped.
TEST(Prompts, TestNumberKeyRules) {
  struct Case {
    const char* name;
    TUiScript script;
    std::optional<int> expected;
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
      {"Esc", TUiScript().Type("5").Key(kbEsc), std::nullopt},
      {"the close command", TUiScript().Key(kbShiftF3), std::nullopt},
      {"eleven is a number, not a cancel", TUiScript().Type("11").Key(kbEnter), 11},
  };
  for (auto& c : cases) {
    // The script is moved into the harness, so a case can run only once and the loop needs a
    // non-const reference to it.
    TToolkitHarness h(std::move(c.script));
    EXPECT_EQ(TTestNumberDialog::Ask(h.program.Desktop()), c.expected) << c.name;
    EXPECT_TRUE(h.backend.Finished()) << c.name;
  }
}

// An empty script types no digit and presses no key, so only the queued command can end the
// dialog. Even cmOK then gives nullopt, because no number was entered.
TEST(Prompts, AnEndingCommandFromElsewhereIsNoNumber) {
  for (const TCommand command : {cmOK, cmCancel, cmYes, cmNo}) {
    TToolkitHarness h{TUiScript()};
    // The command is queued before Ask starts its modal loop, which then finds it waiting.
    h.program.PutEvent(TEvent::CommandEvent(command));
    EXPECT_EQ(TTestNumberDialog::Ask(h.program.Desktop()), std::nullopt) << static_cast<int>(command);
  }
}

TEST(Prompts, TestNumberCloseBoxCancels) {
  // The probe is never shown and only supplies the dialog's size, so the click follows if the
  // dialog is resized. For a width of 200, x would be (640 - 200) / 2 + 8 = 228.
  TTestNumberDialog probe;
  // The dialog is centred on the desktop; its close box sits at the left of the title bar.
  const TPoint closeBox{(640 - probe.Width()) / 2 + 8, 3 + (457 - probe.Height()) / 2 + 8};
  TToolkitHarness h(TUiScript().Click(closeBox));
  EXPECT_EQ(TTestNumberDialog::Ask(h.program.Desktop()), std::nullopt);
}

TEST(Prompts, ItemKindOffersEveryKindWithTheChoicePreselected) {
  struct Case {
    const char* name;
    TUiScript script;
    std::optional<TNewItemKind> expected;
  };
  // Gives `times` presses of Down and then Enter. The result is moved explicitly because the
  // returned expression is a call, not the plain name of the local.
  const auto down = [](int times) {
    TUiScript script;
    for (int i = 0; i < times; ++i) script.Key(kbDown);
    return std::move(script.Key(kbEnter));
  };
  // The second entry is focused at the start, so Up reaches the first and down(n) reaches entry 2
  // + n: down(6) ends on the eighth, matching. Several entries share a bank kind, and only the
  // second member tells them apart.
  Case cases[] = {
      {"Enter at once", TUiScript().Key(kbEnter), TNewItemKind{bank::kChoiceItem, std::nullopt}},
      {"up", TUiScript().Key(kbUp).Key(kbEnter), TNewItemKind{bank::kMessageItem, std::nullopt}},
      {"down", down(1), TNewItemKind{bank::kFixedAnswerItem, std::nullopt}},
      {"several right", down(2), TNewItemKind{bank::kChoiceItem, side::TNewKind::kSeveral}},
      {"typed answers", down(3), TNewItemKind{bank::kFixedAnswerItem, side::TNewKind::kAnswers}},
      {"number", down(4), TNewItemKind{bank::kFixedAnswerItem, side::TNewKind::kNumber}},
      {"ordering", down(5), TNewItemKind{bank::kChoiceItem, side::TNewKind::kOrdering}},
      {"matching", down(6), TNewItemKind{bank::kChoiceItem, side::TNewKind::kMatching}},
      {"Esc", TUiScript().Key(kbEsc), std::nullopt},
      {"close command", TUiScript().Key(kbShiftF3), std::nullopt},
  };
  for (auto& c : cases) {
    TToolkitHarness h(std::move(c.script));
    EXPECT_EQ(TItemKindDialog::Ask(h.program), c.expected) << c.name;
    EXPECT_TRUE(h.backend.Finished()) << c.name;
  }
  // The dialog is run directly here, not through Ask, so that its raw Value() can be read after it
  // closes.
  TToolkitHarness h(TUiScript()
                        .Check([](const TUiScreen& screen) {
                          EXPECT_EQ(screen.ModalTitle(), "Выберите тип вопроса");
                          const TViewInfo modal = screen.Modal();
                          const TViewInfo* radio = FindView(modal, "radio");
                          // A fatal assertion leaves only this lambda, but that is enough to keep
                          // the next line from dereferencing null.
                          ASSERT_NE(radio, nullptr);
                          EXPECT_EQ(ItemsUtf8(*radio),
                                    (std::vector<std::string>{
                                        "Сообщение", "Выбор ответа", "Фиксированный ответ", "Несколько верных ответов",
                                        "Несколько набираемых ответов", "Число", "Порядок", "Соответствие"}));
                        })
                        .Key(kbEnter));
  TItemKindDialog dialog;
  h.program.ExecView(dialog);
  // No arrow key was pressed, so 2 is the preselected entry, counted from one.
  EXPECT_EQ(dialog.Value(), 2);
}

TEST(Prompts, DifficultyCanOnlyBeLeftWithANumber) {
  // Esc and Shift+F3 leave the dialog open, and Enter on "0" is refused. Backspace then removes
  // the zero, so the field holds "15" and not "015" at the last Enter.
  TToolkitHarness h(TUiScript().Key(kbEsc).Key(kbShiftF3).Type("0").Key(kbEnter).Key(kbBack).Type("15").Key(kbEnter));
  EXPECT_EQ(TDifficultyDialog::Ask(h.program.Desktop()), 15);
  EXPECT_TRUE(h.backend.Finished());
}
