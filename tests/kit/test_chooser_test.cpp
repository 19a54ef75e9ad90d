/*
 * Runs the test chooser modally on a headless screen against small indexes built in memory, and
 * checks both what it lists and what it returns. Each script is handed to a harness first, and the
 * call to Choose then plays it. What a script sees is copied into locals of the test and compared
 * after the chooser has closed. Most tests choose from an item index; the last one passes
 * ready-made choices, with titles, notes and a refused test.
 */
#include "kit/test_chooser.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/cp866.h"
#include "support/toolkit_harness.h"

using testing_support::TToolkitHarness;

namespace {

// One message item for each of `tests`, in that order.
void Fill(bank::TItemIndex& index, std::initializer_list<int> tests) {
  // Each number is narrowed to std::uint8_t, so it must lie between 0 and 255. The index takes
  // ownership of the record.
  for (const int test : tests)
    index.InsertRecord(std::make_unique<bank::TIndexRecord>(static_cast<std::uint8_t>(test)), nullptr);
}

// The modal view is kept in a local so that the pointer found in it stays valid while its items
// are read. Without a list the result is empty, and the caller's comparison fails instead of a
// null being dereferenced.
std::vector<std::string> EntriesOn(const TUiScreen& screen) {
  const TViewInfo modal = screen.Modal();
  const TViewInfo* list = FindView(modal, "list");
  return list ? ItemsUtf8(*list) : std::vector<std::string>{};
}

}  // namespace

TEST(TestChooser, ListsTestsInNumberOrderAndGivesTheFocusedOne) {
  bank::TItemIndex index;
  // Of these six records three entries remain: 0 and 150 are left out, and the two items of test 3
  // share one entry. Down from the first entry, 3, therefore reaches 7.
  Fill(index, {12, 3, 7, 0, 150, 3});
  std::vector<std::string> entries;
  std::string title;
  TToolkitHarness h(TUiScript()
                        .Check([&](const TUiScreen& screen) {
                          // The entries and title have to be read while the chooser is still open,
                          // so the script copies them out for the checks after Choose.
                          entries = EntriesOn(screen);
                          title = screen.ModalTitle();
                        })
                        .Key(kbDown)
                        .Key(kbEnter));
  EXPECT_EQ(TTestChooser::Choose(h.program.Desktop(), index), 7);
  EXPECT_EQ(title, "Список");
  EXPECT_EQ(entries, (std::vector<std::string>{"Контрольная  3", "Контрольная  7", "Контрольная 12"}));
}

TEST(TestChooser, GivingUpChoosesNothing) {
  struct Case {
    const char* name;
    std::initializer_list<int> tests;
    TUiScript script;
  };
  Case cases[] = {
      {"Esc", {5}, TUiScript().Key(kbEsc)},
      {"Esc on an empty list", {}, TUiScript().Key(kbEnter).Key(kbEsc)},  // Enter does nothing there
      {"the close command is no cancel: Shift+F3 does nothing, Esc leaves", {5}, TUiScript().Key(kbShiftF3).Key(kbEsc)},
  };
  for (auto& c : cases) {
    bank::TItemIndex index;
    Fill(index, c.tests);
    TToolkitHarness h(std::move(c.script));
    // In the empty list Enter must leave the chooser open, and with {5} so must Shift+F3; the Esc
    // that follows ends it.
    EXPECT_EQ(TTestChooser::Choose(h.program.Desktop(), index), std::nullopt) << c.name;
    EXPECT_TRUE(h.backend.Finished()) << c.name;
  }
}

// The script has neither Enter nor Esc, so it is the queued cmCancel that ends the chooser.
TEST(TestChooser, ACancelCommandLeavesIt) {
  bank::TItemIndex index;
  Fill(index, {5});
  TToolkitHarness h(TUiScript().Key(kbF1));
  h.program.PutEvent(TEvent::CommandEvent(cmCancel));
  EXPECT_EQ(TTestChooser::Choose(h.program.Desktop(), index), std::nullopt);
}

TEST(TestChooser, AnEndingCommandFromElsewhereChoosesNoTest) {
  bank::TItemIndex index;
  Fill(index, {10, 12});
  // The index has tests to offer, so nullopt here comes from how the chooser was ended and not
  // from an empty list. A cmOK that did not come from choosing an entry does not pick the focused
  // one.
  for (const TCommand command : {cmOK, cmYes, cmNo}) {
    TToolkitHarness h{TUiScript()};
    h.program.PutEvent(TEvent::CommandEvent(command));
    EXPECT_EQ(TTestChooser::Choose(h.program.Desktop(), index), std::nullopt) << static_cast<int>(command);
  }
}

TEST(TestChooser, ADoubleClickChoosesTheEntry) {
  bank::TItemIndex index;
  Fill(index, {3, 7, 12});
  // This chooser is never run. Built from the same index, it has the same layout as the one Choose
  // will show, and its first child is the list.
  TTestChooser probe(index);
  const TRect list = probe.Children().front()->Bounds();
  // One full row and half of the next below the top margin is the middle of the second row. With
  // rows of 16 pixels that is 16 + 8 = 24, which falls on test 7.
  const TPoint secondRow = testing_support::CentredOnScreen(
      probe, list.A + TPoint{20, TListBox::kTopMargin + kCellHeight + kCellHeight / 2});
  TToolkitHarness h(TUiScript().DoubleClick(secondRow));
  EXPECT_EQ(TTestChooser::Choose(h.program.Desktop(), index), 7);
}

TEST(TestChooser, IsBuiltAfreshFromTheIndex) {
  bank::TItemIndex index;
  Fill(index, {4, 9});
  // Test 4 has a single record, so deleting it must remove the whole entry. Test 9 then comes
  // first and is taken by Enter without any arrow key.
  bank::TIndexRecord* only = index.FirstOfTest(4);
  index.DeleteRecord(only);
  std::vector<std::string> entries;
  TToolkitHarness h(TUiScript().Check([&](const TUiScreen& screen) { entries = EntriesOn(screen); }).Key(kbEnter));
  EXPECT_EQ(TTestChooser::Choose(h.program.Desktop(), index), 9);
  EXPECT_EQ(entries, std::vector<std::string>{"Контрольная  9"});
}

TEST(TestChooser, TheDrawnRowsShowTheWholeEntryWithItsNumber) {
  // Tests 1 to 9 and 20 to 29 share their first 13 characters: only the 14th
  // tells them apart, so the 114-pixel list must show all 14 of every row.
  bank::TItemIndex index;
  Fill(index, {1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 99});
  std::vector<std::string> firstPage, lastPage, cut;
  const std::filesystem::path picture = std::filesystem::path(ZUNTA_BINARY_DIR) / "test_chooser.png";
  bool saved = false;
  // Reads the rows as drawn, not the items of the list, because an entry cut off at the list's
  // edge would still be complete among the items. The prefix filters out the title and other text.
  const auto entryRows = [](const TUiScreen& screen) {
    std::vector<std::string> rows;
    for (const std::string& line : screen.TextLines())
      if (line.starts_with("Контрольная")) rows.push_back(line);
    return rows;
  };
  TToolkitHarness h(TUiScript()
                        .Check([&](const TUiScreen& screen) {
                          firstPage = entryRows(screen);
                          saved = screen.SavePng(picture);
                          cut = screen.CutTextLines();
                        })
                        .Key(kbEnd)
                        .Check([&](const TUiScreen& screen) { lastPage = entryRows(screen); })
                        .Key(kbEnter));
  EXPECT_EQ(TTestChooser::Choose(h.program.Desktop(), index), 99);
  EXPECT_TRUE(saved);
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty vector.
  EXPECT_TRUE(cut.empty()) << cut.front();
  // 250 pixels hold 15 rows of 16.
  EXPECT_EQ(firstPage, (std::vector<std::string>{"Контрольная  1", "Контрольная  2", "Контрольная  3", "Контрольная  4",
                                                 "Контрольная  5", "Контрольная  6", "Контрольная  7", "Контрольная  8",
                                                 "Контрольная  9", "Контрольная 12", "Контрольная 20", "Контрольная 21",
                                                 "Контрольная 22", "Контрольная 23", "Контрольная 24"}));
  ASSERT_EQ(lastPage.size(), 15u);
  // There are 21 entries and 15 fit on a page, so End scrolls 6 of them away. The page then starts
  // with the seventh entry, test 7, and ends with 99.
  EXPECT_EQ(lastPage.front(), "Контрольная  7");
  EXPECT_EQ(lastPage.back(), "Контрольная 99");
}

TEST(TestChooser, GrowsForTitlesAndReasonsAndKeepsARefusedTestFromBeingChosen) {
  // Test 3 has a title, a reason in brackets for its row, and a longer note. The reason is what
  // marks it as refused; test 7 has a note but no reason, and can be chosen.
  const std::vector<TTestChoice> choices = {
      {3, cp866::FromUtf8("Дроби"), cp866::FromUtf8("попыток больше нет"),
       cp866::FromUtf8("Все попытки использованы: 2 из 2.")},
      {7, "", "", cp866::FromUtf8("Время: 20 мин.")},
  };
  EXPECT_EQ(TTestChooser(PlainTestChoices(bank::TItemIndex{})).Width(), 164);  // the old list, borders included
  // The row is 11 + 3 characters for the name and number, 2 + 5 for the title and 2 + 20 for the
  // bracketed reason, 43 in all, or 344 pixels.
  TTestChooser probe(choices);
  // "Контрольная  3  Дроби  (попыток больше нет)" whole, in the list's 8-pixel cells.
  EXPECT_GE(probe.Children().front()->Bounds().Width(), 43 * kCellWidth);
  std::vector<std::string> rows, notes;
  bool boxShown = false;
  // The first Enter falls on the refused test 3 and opens the error box, and the second only
  // closes that box. The chooser is still open behind it, so Down moves to test 7 and the last
  // Enter chooses it.
  TToolkitHarness h(
      TUiScript()
          .Check([&](const TUiScreen& screen) {
            rows = EntriesOn(screen);
            // The note is read as the text of the last child, so a view added after it in the
            // chooser would break this check. The text is in CP866 and is converted for the
            // comparison.
            notes.push_back(cp866::ToUtf8(screen.Modal().Children.back().Text));
          })
          .Key(kbEnter)
          .Check([&](const TUiScreen& screen) { boxShown = screen.ModalTitle() == "Ошибка"; })
          .Key(kbEnter)
          .Key(kbDown)
          .Check([&](const TUiScreen& screen) { notes.push_back(cp866::ToUtf8(screen.Modal().Children.back().Text)); })
          .Key(kbEnter));
  EXPECT_EQ(TTestChooser::Choose(h.program.Desktop(), choices), 7);
  // Test 7 has neither title nor reason, and its row ends at the number, without trailing blanks
  // or empty brackets.
  EXPECT_EQ(rows, (std::vector<std::string>{"Контрольная  3  Дроби  (попыток больше нет)", "Контрольная  7"}));
  EXPECT_EQ(notes, (std::vector<std::string>{"Все попытки использованы: 2 из 2.", "Время: 20 мин."}));
  EXPECT_TRUE(boxShown);
}
