/*
 * Runs TMenuBox menus against scripted input and checks which command Execute returns, or that it
 * returns none. Most tests fill a table of cases that RunCases plays one by one, each with a new
 * menu and a new harness. Others put a check into the script to read the open menu's rows,
 * highlight, place and colours, since these are gone from the screen when Execute returns. Row
 * numbers count separators as well, in the highlight as in RowRect.
 */
#include "toolkit/menu_box.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/cp866.h"
#include "support/toolkit_harness.h"
#include "toolkit/program.h"

using testing_support::TToolkitHarness;

namespace {

// The numbers have to differ from one another, as the returned command is how a test knows which
// item was chosen.
constexpr TCommand cmTakeTests{100}, cmEditItems{101}, cmPackItems{102}, cmEditPupils{103}, cmStatistics{104},
    cmDeleteStatistics{105}, cmExit{106}, cmPrint{200}, cmQuitProgram{201};

// The teacher's main menu: three letters are shared by two items each.
std::vector<TMenuItem> TeacherMenu() {
  // The tildes enclose the hot letter. The row numbers beside the items are the ones the tests
  // below expect as the highlight, so adding or moving a row here changes those expectations and
  // the arrow paths.
  return {
      TMenuItem::CommandItem("~В~ыполнять задания"_cp, cmTakeTests),            // row 0
      TMenuItem::SeparatorItem(),                                               // row 1
      TMenuItem::CommandItem("~Р~едактор вопросов"_cp, cmEditItems),            // row 2
      TMenuItem::CommandItem("~У~паковка вопросов"_cp, cmPackItems),            // row 3
      TMenuItem::CommandItem("~Р~едактор учащихся"_cp, cmEditPupils),           // row 4
      TMenuItem::SeparatorItem(),                                               // row 5
      TMenuItem::CommandItem("~С~татистика"_cp, cmStatistics),                  // row 6
      TMenuItem::CommandItem("~У~даление статистики "_cp, cmDeleteStatistics),  // row 7
      TMenuItem::SeparatorItem(),                                               // row 8
      TMenuItem::CommandItem("~В~ыход"_cp, cmExit),                             // row 9
  };
}

std::vector<TMenuItem> LatinMenu() {
  return {TMenuItem::CommandItem("~P~rint", cmPrint, "F5"), TMenuItem::CommandItem("~Q~uit", cmQuitProgram)};
}

// A menu box is centred on the screen.
TPoint MenuOrigin(const TMenuBox& menu) {
  // Needs only the menu's size, so a menu that is never executed can serve to work out where to
  // click.
  return {(kScreenWidth - menu.Width()) / 2, (kScreenHeight - menu.Height()) / 2};
}

TPoint RowCentre(const TMenuBox& menu, int row) {
  // RowRect is relative to the box; adding the box's origin turns the middle of the row into a
  // point on the screen for a scripted click or move.
  const TRect rect = menu.RowRect(row);
  return MenuOrigin(menu) + TPoint{(rect.A.X + rect.B.X) / 2, (rect.A.Y + rect.B.Y) / 2};
}

// The menu as the screen shows it (empty when no menu is open).
TViewInfo MenuOn(const TUiScreen& screen) {
  // FindView points into this local, so the menu is returned as a copy. When there is none, the
  // failure is recorded and an empty TViewInfo lets the test go on without following a null
  // pointer.
  const TViewInfo modal = screen.Modal();
  const TViewInfo* menu = FindView(modal, "menu");
  EXPECT_NE(menu, nullptr);
  return menu ? *menu : TViewInfo{};
}

struct TMenuCase {
  const char* name;
  // A function rather than a list, so that each run builds its own items; lambdas that capture
  // nothing fit here too.
  std::vector<TMenuItem> (*items)();
  TUiScript script;
  std::optional<TCommand> expected;  // none: left without a choice
};

// The scripts are moved out of the cases, hence the non-const reference: a list of cases can be
// run only once.
void RunCases(std::vector<TMenuCase>& cases) {
  for (auto& c : cases) {
    TMenuBox menu(c.items());
    TToolkitHarness h(std::move(c.script));
    EXPECT_EQ(menu.Execute(h.program.Desktop()), c.expected) << c.name;
    // Execute has to take the menu off the modal stack again, however it was left.
    EXPECT_TRUE(h.program.ModalStack().empty()) << c.name;
  }
}

}  // namespace

TEST(MenuBox, AHotLetterOfOneItemChoosesItInEitherCase) {
  // Char takes a CP866 code. Capital and small letters are not a fixed distance apart there: С and
  // с are 0x91 and 0xE1, В and в 0x82 and 0xA2, Ё and ё 0xF0 and 0xF1, so a comparison that
  // ignores case has to handle each range.
  std::vector<TMenuCase> cases;
  cases.push_back({"capital С", TeacherMenu, TUiScript().Char(0x91), cmStatistics});
  cases.push_back({"small с", TeacherMenu, TUiScript().Char(0xE1), cmStatistics});
  cases.push_back({"from elsewhere in the menu", TeacherMenu, TUiScript().Key(kbEnd).Char(0xE1), cmStatistics});
  cases.push_back(
      {"a letter of no item does nothing", TeacherMenu, TUiScript().Char(0x8F).Char('x').Key(kbEsc), std::nullopt});
  cases.push_back({"Latin capital", LatinMenu, TUiScript().Char('Q'), cmQuitProgram});
  cases.push_back({"Latin small", LatinMenu, TUiScript().Char('q'), cmQuitProgram});
  cases.push_back({"Latin small p", LatinMenu, TUiScript().Char('p'), cmPrint});
  // The two letters look alike but have different codes, 0x43 and 0x91, and must not match each
  // other.
  cases.push_back({"Latin C is no Cyrillic С", TeacherMenu, TUiScript().Char('C').Char('c').Key(kbEsc), std::nullopt});
  cases.push_back({"ё and Ё alike", [] { return std::vector<TMenuItem>{TMenuItem::CommandItem("~Ё~лка"_cp, cmPrint)}; },
                   TUiScript().Char(0xF1), cmPrint});
  RunCases(cases);
}

TEST(MenuBox, ALetterSeveralItemsShareMovesTheBarToTheNextOfThemAndEnterChooses) {
  struct TCycle {
    const char* name;
    TUiScript script;
    std::vector<int> highlighted;  // after each letter
    std::optional<TCommand> chosen;
  };
  // Appends the letters to a script that may already hold keys, so a case can first move the bar
  // to where it wants to start.
  const auto letters = [](std::initializer_list<std::uint8_t> typed, TUiScript script = {}) {
    for (const std::uint8_t c : typed) script.Char(c);
    return script;
  };
  // В is on rows 0 and 9, Р on 2 and 4, У on 3 and 7. The search starts below the bar and wraps:
  // from row 9, У finds 3; after two Downs (0, 2, 3) it finds 7. Such a letter never chooses by
  // itself, the Enter added below does.
  TCycle cycles[] = {
      {"capital В from the first item goes on to the exit", letters({0x82}), {9}, cmExit},
      {"small в, twice, comes round to the first item", letters({0xA2, 0xA2}), {9, 0}, cmTakeTests},
      {"Р, р and Р in turn", letters({0x90, 0xE0, 0x90}), {2, 4, 2}, cmEditItems},
      {"У from below the second У item wraps round to the first",
       letters({0x93}, TUiScript().Key(kbEnd)),
       {3},
       cmPackItems},
      {"у from the first У item", letters({0xE3}, TUiScript().Key(kbDown).Key(kbDown)), {7}, cmDeleteStatistics},
  };
  for (TCycle& c : cycles) {
    std::vector<int> seen;
    const std::size_t steps = c.script.Steps().size();
    TUiScript script;
    // Copies the script step by step and puts a check after each letter, so that every stop of the
    // bar is seen and not just the last one.
    for (std::size_t i = 0; i < steps; ++i) {
      const TUiScript::TStep step = c.script.Steps()[i];
      script.Steps().push_back(step);
      // Letters carry a character code and no key code. End and Down fail this test and pass
      // without a check, so the moves to the starting row do not get into `seen`.
      if (step.Event.KeyCode == kbNoKey && step.Event.CharCode != 0)
        script.Check([&](const TUiScreen& s) {
          // The menu must still be open after a shared letter; had the letter chosen an item,
          // there would be no menu to read.
          EXPECT_EQ(s.ModalRole(), "menu") << c.name;
          seen.push_back(MenuOn(s).Selected);
        });
    }
    script.Key(kbEnter);
    TMenuBox menu(TeacherMenu());
    TToolkitHarness h(std::move(script));
    EXPECT_EQ(menu.Execute(h.program.Desktop()), c.chosen) << c.name;
    EXPECT_EQ(seen, c.highlighted) << c.name;
  }
}

TEST(MenuBox, ArrowsSkipSeparatorsAndWrapAround) {
  std::vector<TMenuCase> cases;
  cases.push_back({"Enter on the first item", TeacherMenu, TUiScript().Key(kbEnter), cmTakeTests});
  cases.push_back({"Down skips the separator", TeacherMenu, TUiScript().Key(kbDown).Key(kbEnter), cmEditItems});
  // Down, Down, Up goes 0, 2, 3, 2, so the result also shows that Shift+Up moves back.
  cases.push_back({"Down with Shift held alike", TeacherMenu,
                   TUiScript().Key(kbShiftDown).Key(kbShiftDown).Key(kbShiftUp).Key(kbEnter), cmEditItems});
  cases.push_back(
      {"three Downs", TeacherMenu, TUiScript().Key(kbDown).Key(kbDown).Key(kbDown).Key(kbEnter), cmEditPupils});
  // The bar goes 0, 2, 3, 4, 6: rows 1 and 5 are separators and cost no key press.
  cases.push_back({"four Downs skip the second separator", TeacherMenu,
                   TUiScript().Key(kbDown).Key(kbDown).Key(kbDown).Key(kbDown).Key(kbEnter), cmStatistics});
  cases.push_back({"Up from the first wraps to the last", TeacherMenu, TUiScript().Key(kbUp).Key(kbEnter), cmExit});
  cases.push_back({"Down from the last wraps to the first", TeacherMenu,
                   TUiScript().Key(kbEnd).Key(kbDown).Key(kbEnter), cmTakeTests});
  // From row 9 the bar passes over separator 8 and lands on 7.
  cases.push_back({"Up from the last skips the separator", TeacherMenu, TUiScript().Key(kbEnd).Key(kbUp).Key(kbEnter),
                   cmDeleteStatistics});
  cases.push_back({"Up above a separator", TeacherMenu, TUiScript().Key(kbDown).Key(kbUp).Key(kbEnter), cmTakeTests});
  cases.push_back({"Home", TeacherMenu, TUiScript().Key(kbEnd).Key(kbHome).Key(kbEnter), cmTakeTests});
  cases.push_back({"End", TeacherMenu, TUiScript().Key(kbEnd).Key(kbEnter), cmExit});
  // Down puts the bar on row 2 first, so a key that moved it or sent it back to the start would
  // change the chosen item.
  cases.push_back({"unbound keys do nothing", TeacherMenu,
                   TUiScript().Key(kbDown).Key(kbF5).Key(kbPgDn).Key(kbTab).Key(kbEnter), cmEditItems});
  RunCases(cases);
}

// Every way out here gives an empty optional, not a command with the value 0.
TEST(MenuBox, EndsWithZeroWhenLeftWithoutAChoice) {
  TMenuBox probe(TeacherMenu());
  // Ten pixels up and to the left of the box's corner, measured on a menu with the same items.
  const TPoint outside = MenuOrigin(probe) - TPoint{10, 10};
  std::vector<TMenuCase> cases;
  cases.push_back({"Esc", TeacherMenu, TUiScript().Key(kbEsc), std::nullopt});
  cases.push_back({"Esc after moving", TeacherMenu, TUiScript().Key(kbDown).Key(kbDown).Key(kbEsc), std::nullopt});
  cases.push_back({"click outside the box", TeacherMenu, TUiScript().Click(outside), std::nullopt});
  // The status line's command closes the menu but does not become its result, so a caller cannot
  // take it for a chosen item.
  cases.push_back({"F1 on the status line gives cmHelp", TeacherMenu, TUiScript().Key(kbDown).Key(kbF1), std::nullopt});
  cases.push_back({"the close key of the status line", TeacherMenu, TUiScript().Key(kbShiftF3), std::nullopt});
  RunCases(cases);
}

TEST(MenuBox, MenuWithoutItemsOnlyLeavesWithZero) {
  std::vector<TMenuCase> cases;
  // No row can be highlighted here, so moving and choosing must cope with having no current item.
  // The Esc at the end gives the run a way to finish.
  cases.push_back({"no rows at all", [] { return std::vector<TMenuItem>{}; },
                   TUiScript().Key(kbDown).Key(kbUp).Key(kbHome).Key(kbEnd).Key(kbEnter).Char('x').Key(kbEsc),
                   std::nullopt});
  cases.push_back({"separators only",
                   [] {
                     return std::vector<TMenuItem>{TMenuItem::SeparatorItem(), TMenuItem::SeparatorItem()};
                   },
                   TUiScript().Key(kbDown).Key(kbUp).Key(kbEnd).Key(kbEnter).Click({320, 240}).Key(kbEsc),
                   std::nullopt});
  RunCases(cases);
}

TEST(MenuBox, ClickOnTheBareStatusLineLeavesTheMenuOpen) {
  TMenuBox menu(TeacherMenu());
  // Unlike a click on the desktop outside the box, this one does not end the menu: the Enter after
  // it still chooses the first item.
  TToolkitHarness h(TUiScript().Click({600, kScreenHeight - 5}).Key(kbEnter));
  EXPECT_EQ(menu.Execute(h.program.Desktop()), cmTakeTests);
}

TEST(MenuBox, EndsWithoutAChoiceOnAPostedCommand) {
  TMenuBox menu(TeacherMenu());
  // Braces are needed: with parentheses this line would declare a function instead of a harness.
  TToolkitHarness h{TUiScript()};
  // Posted before Execute starts and with an empty script, so the command is what the menu has to
  // end on.
  h.program.PutEvent(TEvent::CommandEvent(cmHelp));
  EXPECT_EQ(menu.Execute(h.program.Desktop()), std::nullopt);
}

// Such an item can be chosen by Enter or by its letter like the others, but the result is the same
// empty optional that Esc gives. A caller cannot tell the two apart.
TEST(MenuBox, AnItemWithoutACommandOnlyClosesTheMenu) {
  const auto items = [] {
    return std::vector<TMenuItem>{TMenuItem::Dismiss("~Н~азад"_cp), TMenuItem::CommandItem("~P~rint", cmPrint)};
  };
  std::vector<TMenuCase> cases;
  cases.push_back({"Enter on it", items, TUiScript().Key(kbEnter), std::nullopt});
  cases.push_back({"its hot letter", items, TUiScript().Char(0x8D), std::nullopt});
  cases.push_back({"the item beside it still chooses", items, TUiScript().Key(kbDown).Key(kbEnter), cmPrint});
  RunCases(cases);
}

TEST(MenuBox, ACommandChosenFromOutsideEndsTheRunWithIt) {
  TMenuBox menu(TeacherMenu());
  // As the window's close does while the menu waits for input.
  TToolkitHarness h(TUiScript().Check([&](const TUiScreen&) { menu.ChooseCommand(cmExit); }).Key(kbDown));
  EXPECT_EQ(menu.Execute(h.program.Desktop()), cmExit);
}

TEST(MenuBox, ClickOnAnItemChoosesItAndOnASeparatorNothing) {
  // Built from the same items as the menus in the cases, so its rows lie at the same points.
  TMenuBox probe(TeacherMenu());
  std::vector<TMenuCase> cases;
  cases.push_back({"first item", TeacherMenu, TUiScript().Click(RowCentre(probe, 0)), cmTakeTests});
  cases.push_back(
      {"an item under separators", TeacherMenu, TUiScript().Click(RowCentre(probe, 7)), cmDeleteStatistics});
  cases.push_back({"last item", TeacherMenu, TUiScript().Click(RowCentre(probe, 9)), cmExit});
  cases.push_back(
      {"separator, then Esc", TeacherMenu, TUiScript().Click(RowCentre(probe, 5)).Key(kbEsc), std::nullopt});
  cases.push_back({"separator, then Enter on the first item", TeacherMenu,
                   TUiScript().Click(RowCentre(probe, 1)).Key(kbEnter), cmTakeTests});
  // One pixel in from the corner is inside the box but on no row: the menu neither closes nor
  // moves its bar, and Enter takes row 0.
  cases.push_back({"the bevel inside the box", TeacherMenu,
                   TUiScript().Click(MenuOrigin(probe) + TPoint{1, 1}).Key(kbEnter), cmTakeTests});
  RunCases(cases);
}

TEST(MenuBox, DescribesItsRowsWithoutTildesAndTheHighlight) {
  TViewInfo shown;
  TMenuBox menu(TeacherMenu());
  TToolkitHarness h(
      TUiScript().Key(kbDown).Key(kbDown).Check([&](const TUiScreen& s) { shown = MenuOn(s); }).Key(kbEsc));
  EXPECT_EQ(menu.Execute(h.program.Desktop()), std::nullopt);
  EXPECT_EQ(shown.Role, "menu");
  // Separators are listed as empty strings, which keeps positions in this list equal to row
  // numbers. Two Downs go 0, 2, 3, hence the 3 below. A blank at the end of a text is kept.
  EXPECT_EQ(ItemsUtf8(shown),
            (std::vector<std::string>{"Выполнять задания", "", "Редактор вопросов", "Упаковка вопросов",
                                      "Редактор учащихся", "", "Статистика", "Удаление статистики ", "", "Выход"}));
  EXPECT_EQ(shown.Selected, 3);
}

TEST(MenuBox, IsCentredAndSizedToItsContent) {
  TViewInfo shown;
  std::vector<std::string> lines;
  TMenuBox menu(TeacherMenu());
  TToolkitHarness h(TUiScript()
                        .Check([&](const TUiScreen& s) {
                          shown = MenuOn(s);
                          lines = s.TextLines();
                        })
                        .Key(kbEsc));
  menu.Execute(h.program.Desktop());
  EXPECT_EQ(shown.Bounds.A, MenuOrigin(menu));
  // The longest text, 19 characters, fits with room on both sides.
  EXPECT_GT(menu.Width(), 19 * kCellWidth);
  EXPECT_LT(menu.Width(), 19 * kCellWidth + 6 * kCellWidth);
  // Seven rows of text and three thin separators.
  EXPECT_GT(menu.Height(), 7 * kCellHeight);
  // The menu has ten rows in all, so staying below ten full cells shows that separators are lower
  // than text rows.
  EXPECT_LT(menu.Height(), 10 * kCellHeight);
  // The rows are shown top to bottom in their order.
  std::vector<std::string> shownRows;
  // The status line's label is the only other text on the screen. Separators have no text, which
  // leaves seven lines.
  for (const auto& line : lines)
    if (line != "F1-Help") shownRows.push_back(line);
  EXPECT_EQ(shownRows, (std::vector<std::string>{"Выполнять задания", "Редактор вопросов", "Упаковка вопросов",
                                                 "Редактор учащихся", "Статистика", "Удаление статистики ", "Выход"}));
}

TEST(MenuBox, KeyLabelsAreRightAligned) {
  std::vector<TTextRun> runs;
  // The labels differ in length and one item has none, so labels lined up by their left edge would
  // fail the comparison below.
  TMenuBox menu({TMenuItem::CommandItem("~С~охранить задание "_cp, TCommand{1}, "F2"),
                 TMenuItem::CommandItem("~Н~овое задание "_cp, TCommand{2}),
                 TMenuItem::CommandItem("~С~ледующее задание "_cp, TCommand{3}, "Pg Dn"),
                 TMenuItem::CommandItem("~У~далить задание   "_cp, TCommand{4}, "F8")});
  TToolkitHarness h(TUiScript().Check([&](const TUiScreen& s) { runs = s.Buffer().TextRuns(); }).Key(kbEsc));
  menu.Execute(h.program.Desktop());
  std::vector<int> rightEdges;
  for (const auto& run : runs)
    if (run.Text == "F2" || run.Text == "Pg Dn" || run.Text == "F8")
      rightEdges.push_back(run.Where.X + static_cast<int>(run.Text.size()) * kCellWidth);
  ASSERT_EQ(rightEdges.size(), 3u);
  EXPECT_EQ(rightEdges[0], rightEdges[1]);
  EXPECT_EQ(rightEdges[1], rightEdges[2]);
  EXPECT_LE(rightEdges[0], MenuOrigin(menu).X + menu.Width() - TMenuBox::kBorder);
}

TEST(MenuBox, HighlightedItemIsDrawnWhiteOnBlue) {
  struct TShownRow {
    std::uint8_t text = 0, background = 0;
  };
  std::map<std::string, TShownRow> rows;
  TMenuBox menu(LatinMenu());
  TToolkitHarness h(TUiScript()
                        .Key(kbDown)
                        .Check([&](const TUiScreen& s) {
                          // The background is taken from a pixel just left of the text's start,
                          // where no letter is drawn.
                          for (const auto& run : s.Buffer().TextRuns())
                            rows[run.Text] = {run.Color, s.Buffer().At(run.Where.X - 2, run.Where.Y + 1)};
                        })
                        .Key(kbEsc));
  menu.Execute(h.program.Desktop());
  // operator[] would add a row of zeros for a missing text, so both must be known to exist before
  // the colours are compared.
  ASSERT_TRUE(rows.count("Print") && rows.count("Quit"));
  EXPECT_EQ(rows["Print"].text, clBlack);
  EXPECT_EQ(rows["Print"].background, clLightGray);
  EXPECT_EQ(rows["Quit"].text, clWhite);
  EXPECT_EQ(rows["Quit"].background, clBlue);
}

TEST(MenuBox, ARestingPointerDoesNotMoveTheHighlightADragDoes) {
  TMenuBox probe(TeacherMenu());
  // -1 is no row, so a check that did not run cannot pass for a highlight on row 0.
  int restingHighlight = -1, draggedHighlight = -1;
  TToolkitHarness h(TUiScript()
                        .Move(RowCentre(probe, 9))
                        .Check([&](const TUiScreen& screen) { restingHighlight = MenuOn(screen).Selected; })
                        .Move(RowCentre(probe, 6), mbLeftButton)
                        .Check([&](const TUiScreen& screen) { draggedHighlight = MenuOn(screen).Selected; })
                        .Key(kbEnter));
  TMenuBox menu(TeacherMenu());
  EXPECT_EQ(menu.Execute(h.program.Desktop()), cmStatistics);
  EXPECT_EQ(restingHighlight, 0);
  EXPECT_EQ(draggedHighlight, 6);
}

TEST(MenuBox, IsCentredOnTheScreen) {
  TRect shown;
  TToolkitHarness h(TUiScript().Check([&](const TUiScreen& screen) { shown = MenuOn(screen).Bounds; }).Key(kbEsc));
  TMenuBox menu(TeacherMenu());
  menu.Execute(h.program.Desktop());
  // Width and Height are asked after the menu has closed; they do not need it to be on the screen.
  EXPECT_EQ(shown.A, (TPoint{(kScreenWidth - menu.Width()) / 2, (kScreenHeight - menu.Height()) / 2}));
}
