/*
 * Drives the modal test chooser with scripted keys and clicks and checks which test number it
 * returns, or -1 when nothing was chosen. The script goes to the harness before Choose is called,
 * because Choose doesn't return until the dialog ends. What the dialog shows is therefore captured
 * by Check callbacks that run while it is open.
 */
#include "bank/test_chooser.h"

#include <gtest/gtest.h>

#include "support/toolkit_harness.h"

using testing_support::TToolkitHarness;

namespace {

// One message item for each of `tests`, in that order.
void Fill(bank::TItemIndex& index, std::initializer_list<int> tests) {
  // A repeated number adds another item to the same test, not another test.
  for (const int test : tests)
    index.InsertRecord(std::make_unique<bank::TIndexRecord>(static_cast<std::uint8_t>(test)), nullptr);
}

std::vector<std::string> EntriesOn(const TUiScreen& screen) {
  const TViewInfo modal = screen.Modal();
  const TViewInfo* list = FindView(modal, "list");
  // A missing list gives no entries, so the comparison in the test fails instead of a null pointer
  // being followed.
  return list ? ItemsUtf8(*list) : std::vector<std::string>{};
}

}  // namespace

TEST(TestChooser, ListsTestsInNumberOrderAndGivesTheFocusedOne) {
  bank::TItemIndex index;
  // Test 3 has two items but one entry, and 0 and 150 lie outside the listed range. Down moves
  // from 3 to 7.
  Fill(index, {12, 3, 7, 0, 150, 3});
  std::vector<std::string> entries;
  std::string title;
  TToolkitHarness h(TUiScript()
                        .Check([&](const TUiScreen& screen) {
                          entries = EntriesOn(screen);
                          title = screen.ModalTitle();
                        })
                        .Key(kbDown)
                        .Key(kbEnter));
  EXPECT_EQ(TTestChooser::Choose(h.program.Desktop(), index), 7);
  EXPECT_EQ(title, "Список");
  EXPECT_EQ(entries, (std::vector<std::string>{"Контрольная  3", "Контрольная  7", "Контрольная 12"}));
}

TEST(TestChooser, GivingUpGivesMinusOne) {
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
  // Not const, because the script is moved out of the case into the harness.
  for (auto& c : cases) {
    bank::TItemIndex index;
    Fill(index, c.tests);
    TToolkitHarness h(std::move(c.script));
    EXPECT_EQ(TTestChooser::Choose(h.program.Desktop(), index), -1) << c.name;
    // Shows that the script was played to its end: the keys before Esc must not have closed the
    // dialog.
    EXPECT_TRUE(h.backend.Finished()) << c.name;
  }
}

TEST(TestChooser, ACancelCommandLeavesIt) {
  bank::TItemIndex index;
  Fill(index, {5});
  TToolkitHarness h(TUiScript().Key(kbF1));
  h.program.PutEvent(TEvent::Command(cmCancel));
  EXPECT_EQ(TTestChooser::Choose(h.program.Desktop(), index), -1);
}

TEST(TestChooser, AnEndingCommandFromElsewhereChoosesNoTest) {
  bank::TItemIndex index;
  Fill(index, {10, 12});
  // These commands end the dialog without a choice made in the list, so neither the first entry,
  // 10, nor the command's number may come back.
  for (const std::uint16_t command : {cmOK, cmYes, cmNo}) {
    TToolkitHarness h{TUiScript()};
    h.program.PutEvent(TEvent::Command(command));
    EXPECT_EQ(TTestChooser::Choose(h.program.Desktop(), index), -1) << command;
  }
}

TEST(TestChooser, ADoubleClickChoosesTheEntry) {
  bank::TItemIndex index;
  Fill(index, {3, 7, 12});
  // Built only to measure the list; the chooser under test is the one Choose makes. The point is
  // one and a half rows below the top margin, the middle of the second entry, 7.
  TTestChooser probe(index);
  const TRect list = probe.Children().front()->Bounds();
  const TPoint secondRow = testing_support::CentredOnScreen(
      probe, list.a + TPoint{20, TListBox::kTopMargin + kCellHeight + kCellHeight / 2});
  TToolkitHarness h(TUiScript().DoubleClick(secondRow));
  EXPECT_EQ(TTestChooser::Choose(h.program.Desktop(), index), 7);
}

TEST(TestChooser, IsBuiltAfreshFromTheIndex) {
  bank::TItemIndex index;
  Fill(index, {4, 9});
  bank::TIndexRecord* only = index.FirstOfTest(4);
  // Removes the only item of test 4, so Enter without moving picks 9.
  index.DeleteRecord(only);
  std::vector<std::string> entries;
  TToolkitHarness h(TUiScript().Check([&](const TUiScreen& screen) { entries = EntriesOn(screen); }).Key(kbEnter));
  EXPECT_EQ(TTestChooser::Choose(h.program.Desktop(), index), 9);
  EXPECT_EQ(entries, std::vector<std::string>{"Контрольная  9"});
}
