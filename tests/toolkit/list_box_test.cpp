/*
 * Drives a list box with scripted keys, clicks and wheel turns and checks its focus, scrolling,
 * painting and callbacks. Most tests build a dialog around the list, give a script to the harness
 * and let Exec play it until something ends the dialog. The focused index comes back inside the
 * command that ends the dialog, while screen contents are copied out by Check callbacks during the
 * run. A script therefore has to lead to an end, by Enter, Esc, a double click or an activation
 * that calls EndModal. Clicks need the dialog built first, since their points are computed from
 * its list. A few tests call a list directly, without a dialog.
 */
#include "toolkit/list_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "platform/cp866.h"
#include "support/toolkit_harness.h"
#include "toolkit/program.h"
#include "toolkit/window.h"

using testing_support::TToolkitHarness;

namespace {

// The list is built exactly this many rows high, so it is also the distance a page key moves and
// the size of the expected screen excerpts.
constexpr int kRows = 5;
// Results at and above this one carry the focused index; an empty list gives kChosen - 1.
constexpr std::uint16_t kChosen = 1000;

// Pads to two digits, so Entries(30) runs from "Entry 00" to "Entry 29". The common "Entry "
// prefix lets the scrolling tests pick the rows out from the other text on the screen.
std::vector<std::string> Entries(int count) {
  std::vector<std::string> entries;
  for (int i = 0; i < count; ++i) entries.push_back("Entry " + std::string(i < 10 ? "0" : "") + std::to_string(i));
  return entries;
}

// Chosen undoes this offset: index 4 travels as 1004 and comes back as 4, and the -1 of an empty
// list travels as 999. Adding before the cast keeps that -1 from wrapping round.
TCommand ChosenCommand(int index) { return TCommand{static_cast<std::uint16_t>(kChosen + index)}; }
int Chosen(TCommand result) { return static_cast<int>(result) - kChosen; }

// A dialog at a fixed place on the desktop with a list of five rows whose
// Enter ends it with the focused index, and keeps the other keys it is left.
// The list's activation is not set: the dialog routes it to its Enter.
class TListDialog : public TDialog {
 public:
  // The height leaves room for the top margin and five whole rows, with no part of a sixth. Insert
  // takes ownership of the list, and the dialog keeps only a plain pointer for the tests to use.
  explicit TListDialog(std::vector<std::string> entries, int focused = 0) : TDialog(TRect{100, 50, 340, 200}, "List") {
    list = &Insert(std::make_unique<TListBox>(TRect{10, 10, 210, 10 + TListBox::kTopMargin + kRows * kCellHeight}));
    list->SetList(std::move(entries), focused);
  }
  // The base class goes first, so a key that the list or the dialog consumed no longer reads as
  // evKeyDown here. What gets recorded is just the keys nobody took.
  void HandleEvent(TEvent& event) override {
    TDialog::HandleEvent(event);
    if (event.What == evKeyDown) leftKeys.push_back(event.KeyCode);
  }
  // Reads the focus at the moment Enter arrives, so the result reflects the keys and clicks played
  // before it. Returning true reports the key as handled.
  bool OnEnter() override {
    EndModal(ChosenCommand(list->Focused()));
    return true;
  }
  // The screen pixel at the middle of the list's row `row`, valid before the
  // dialog runs (it is not centred).
  TPoint RowOnScreen(int row) const {
    // Aims 50 pixels in from the list's left edge and half a cell down the row, well away from the
    // borders of neighbouring rows. The menu bar's height is added because the desktop starts
    // below it.
    return list->MakeGlobal({50, TListBox::kTopMargin + row * kCellHeight + kCellHeight / 2}) +
           TPoint{0, kMenuBarHeight};
  }
  TListBox* list;
  std::vector<std::uint16_t> leftKeys;
};

}  // namespace

// A page key moves by five and is clamped: End, Up, PgDn goes 29, 28, then 29 rather than 33. From
// entry 2, PgUp stops at 0 rather than -3. In an empty list the focus stays -1 whatever is
// pressed.
TEST(ListBox, KeysMoveTheFocusAndStopAtTheEnds) {
  struct Case {
    const char* name;
    int count;
    TUiScript keys;
    int expected;
  };
  Case cases[] = {
      {"nothing", 30, TUiScript(), 0},
      {"down", 30, TUiScript().Key(kbDown), 1},
      {"down three times", 30, TUiScript().Key(kbDown).Key(kbDown).Key(kbDown), 3},
      {"up at the top stays", 30, TUiScript().Key(kbUp), 0},
      {"down then up", 30, TUiScript().Key(kbDown).Key(kbDown).Key(kbUp), 1},
      {"with Shift held, down and up alike", 30, TUiScript().Key(kbShiftDown).Key(kbShiftDown).Key(kbShiftUp), 1},
      {"end", 30, TUiScript().Key(kbEnd), 29},
      {"down at the bottom stays", 30, TUiScript().Key(kbEnd).Key(kbDown), 29},
      {"home", 30, TUiScript().Key(kbEnd).Key(kbHome), 0},
      {"page down by the visible rows", 30, TUiScript().Key(kbPgDn), kRows},
      {"two pages down", 30, TUiScript().Key(kbPgDn).Key(kbPgDn), 2 * kRows},
      {"page down stops at the last", 30, TUiScript().Key(kbEnd).Key(kbUp).Key(kbPgDn), 29},
      {"page up from the last", 30, TUiScript().Key(kbEnd).Key(kbPgUp), 29 - kRows},
      {"page up stops at the first", 30, TUiScript().Key(kbDown).Key(kbDown).Key(kbPgUp), 0},
      {"ctrl+page down", 30, TUiScript().Key(kbCtrlPgDn), 29},
      {"ctrl+page up", 30, TUiScript().Key(kbEnd).Key(kbCtrlPgUp), 0},
      {"a short list pages to its end", 3, TUiScript().Key(kbPgDn), 2},
      {"one entry", 1, TUiScript().Key(kbDown).Key(kbPgDn).Key(kbEnd), 0},
      {"empty list", 0, TUiScript().Key(kbDown).Key(kbUp).Key(kbPgDn).Key(kbPgUp).Key(kbHome).Key(kbEnd), -1},
  };
  for (auto& c : cases) {
    TListDialog dialog(Entries(c.count));
    // Enter is appended to the case's own keys, so the dialog ends and reports the focus they led
    // to. The script is moved out of the table, which is why the cases are not const.
    TToolkitHarness h(std::move(c.keys.Key(kbEnter)));
    EXPECT_EQ(Chosen(h.Exec(dialog)), c.expected) << c.name;
    // This holds for the empty list too: its movement keys are consumed although there is nothing
    // to move to.
    EXPECT_TRUE(dialog.leftKeys.empty()) << c.name << ": the list keys are its own";
  }
}

// An index past the end becomes the last entry and a negative one the first, so 9 of 5 gives 4 and
// -3 gives 0. With no entries the focus is -1 for any request.
TEST(ListBox, SetListClampsTheFocus) {
  struct Case {
    int count, focused, expected;
  };
  for (const Case c : {Case{5, 2, 2}, Case{5, 9, 4}, Case{5, -3, 0}, Case{0, 0, -1}, Case{0, 3, -1}}) {
    TListBox list({0, 0, 100, 100});
    list.SetList(Entries(c.count), c.focused);
    EXPECT_EQ(list.Focused(), c.expected) << c.count << " entries, " << c.focused;
    EXPECT_EQ(list.Count(), c.count);
    // FocusItem has to clamp the same way as SetList. For an empty list, count - 1 is the same -1
    // that stands for no focus.
    list.FocusItem(100);
    EXPECT_EQ(list.Focused(), c.count - 1);
    list.FocusItem(-5);
    EXPECT_EQ(list.Focused(), c.count > 0 ? 0 : -1);
  }
}

TEST(ListBox, LeavesEnterEscInsAndDelToItsOwner) {
  TListDialog dialog(Entries(10));
  // Down is the list's own and must not be among the left keys, and Enter is consumed by the
  // dialog. The typed character is passed on too, and shows up as kbNoKey because it has no key
  // code.
  TToolkitHarness h(TUiScript().Key(kbDown).Key(kbIns).Key(kbDel).Key(kbF2).Char('a').Key(kbEnter));
  EXPECT_EQ(Chosen(h.Exec(dialog)), 1);
  EXPECT_EQ(dialog.leftKeys, (std::vector<std::uint16_t>{kbIns, kbDel, kbF2, kbNoKey}));

  // Esc also passes through the list, and the dialog answers it with cmCancel instead of a chosen
  // index.
  TListDialog cancelled(Entries(10));
  TToolkitHarness esc(TUiScript().Key(kbEsc));
  EXPECT_EQ(esc.Exec(cancelled), cmCancel);
}

// Single steps scroll just enough: five Downs from the top focus entry 5 and show 1 to 5. A page
// key shifts the view by a whole page, so PgDn also focuses 5 but shows 5 to 9. In the last case
// the focus goes 29, 24, 19, 18 while the first row goes 25, 20, 15 and then stays, as 18 is still
// in view.
TEST(ListBox, ScrollsToKeepTheFocusedEntryInView) {
  struct Case {
    const char* name;
    TUiScript keys;
    std::vector<std::string> shown;
  };
  Case cases[] = {
      {"start", TUiScript(), {"Entry 00", "Entry 01", "Entry 02", "Entry 03", "Entry 04"}},
      {"one below the page",
       TUiScript().Key(kbPgDn).Key(kbHome).Key(kbDown).Key(kbDown).Key(kbDown).Key(kbDown).Key(kbDown),
       {"Entry 01", "Entry 02", "Entry 03", "Entry 04", "Entry 05"}},
      {"a page turned", TUiScript().Key(kbPgDn), {"Entry 05", "Entry 06", "Entry 07", "Entry 08", "Entry 09"}},
      {"the end", TUiScript().Key(kbEnd), {"Entry 25", "Entry 26", "Entry 27", "Entry 28", "Entry 29"}},
      {"back up from the end",
       TUiScript().Key(kbEnd).Key(kbPgUp).Key(kbPgUp).Key(kbUp),
       {"Entry 15", "Entry 16", "Entry 17", "Entry 18", "Entry 19"}},
  };
  for (auto& c : cases) {
    std::vector<std::string> lines;
    TListDialog dialog(Entries(30));
    // The screen is read after the case's keys and before Esc, while the dialog is still up. The
    // lines are copied out because the comparison happens after the run.
    TToolkitHarness h(std::move(c.keys.Check([&](const TUiScreen& s) { lines = s.TextLines(); }).Key(kbEsc)));
    h.Exec(dialog);
    std::vector<std::string> shown;
    for (const auto& line : lines)
      if (line.starts_with("Entry ")) shown.push_back(line);
    EXPECT_EQ(shown, c.shown) << c.name;
  }
}

// The division rounds down: 114 pixels give 14 characters and 230 give 28, while 200 gives exactly
// 25 with no pixel to spare. A margin that took up text width would fail that last case.
TEST(ListBox, ARowShowsItsWidthDivEightCharactersWhole) {
  // The widths of the lists the program lays out: test chooser, class and
  // pupil lists, answer list, results list, and a plain 200-pixel list.
  struct Case {
    int width;
    std::size_t columns;
  };
  for (const Case c : {Case{114, 14}, Case{230, 28}, Case{266, 33}, Case{433, 54}, Case{200, 25}}) {
    struct TWideDialog : TDialog {
      TWideDialog(int width, std::vector<std::string> entries) : TDialog(TRect{0, 0, width + 20, 100}, "") {
        list = &Insert(std::make_unique<TListBox>(TRect{5, 5, 5 + width, 60}));
        list->SetList(std::move(entries));
      }
      TListBox* list;
    };
    // The second entry is three characters too long, so a row that wrapped or painted past its
    // width would not produce a line equal to the first entry.
    const std::string exact(c.columns, 'x'), longer = exact + "yyy";
    TWideDialog dialog(c.width, {exact, longer});
    std::vector<std::string> lines;
    TToolkitHarness h(TUiScript().Check([&](const TUiScreen& s) { lines = s.TextLines(); }).Key(kbEsc));
    h.Exec(dialog);
    // Both rows show exactly the row's characters: the one that fits whole,
    // the longer one cut to them.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), exact), 2) << c.width;
    EXPECT_EQ(dialog.list->Columns(), static_cast<int>(c.columns));
    // The row's text has to start and end inside the list, also when the characters fill its width
    // completely.
    EXPECT_GE(dialog.list->TextLeft(), 0);
    EXPECT_LE(dialog.list->TextLeft() + static_cast<int>(c.columns) * kCellWidth, c.width);
  }
}

TEST(ListBox, ClickFocusesAnEntry) {
  struct Case {
    const char* name;
    int count;
    // A function rather than a finished script, because the click points depend on the dialog that
    // the loop creates for the case.
    std::function<TUiScript(const TListDialog&)> script;
    int expected;
  };
  // A click counts from the first visible entry: after End the view starts at 25, so row 1 is
  // entry 26. The two cases that miss the entries first press Down, so an unchanged focus of 1 can
  // be told from a reset to 0.
  Case cases[] = {
      {"third row", 30, [](const TListDialog& d) { return TUiScript().Click(d.RowOnScreen(2)); }, 2},
      {"last row", 30, [](const TListDialog& d) { return TUiScript().Click(d.RowOnScreen(kRows - 1)); }, kRows - 1},
      {"after scrolling", 30, [](const TListDialog& d) { return TUiScript().Key(kbEnd).Click(d.RowOnScreen(1)); }, 26},
      {"below the last entry", 3, [](const TListDialog& d) { return TUiScript().Key(kbDown).Click(d.RowOnScreen(4)); },
       1},
      {"beside the list", 30,
       [](const TListDialog& d) {
         // 50 + 170 puts the point 220 pixels from the left edge of a list 200 wide, which is
         // outside the list but still inside the dialog.
         return TUiScript().Key(kbDown).Click(d.RowOnScreen(2) + TPoint{170, 0});
       },
       1},
  };
  for (auto& c : cases) {
    TListDialog dialog(Entries(c.count));
    TToolkitHarness h(c.script(dialog).Key(kbEnter));
    EXPECT_EQ(Chosen(h.Exec(dialog)), c.expected) << c.name;
  }
}

// The script holds no Enter, so the double click alone must both focus row 3 and end the dialog.
TEST(ListBox, ADoubleClickIsTheDialogsEnter) {
  TListDialog dialog(Entries(30));
  TToolkitHarness h(TUiScript().DoubleClick(dialog.RowOnScreen(3)));
  EXPECT_EQ(Chosen(h.Exec(dialog)), 3);

  // Two single clicks far apart in time are no double click.
  TListDialog slow(Entries(30));
  // If the two clicks were paired, the dialog would end with 3 before Down was played. Ending with
  // 4 shows that it was still running.
  TToolkitHarness twice(TUiScript().Click(slow.RowOnScreen(3)).Click(slow.RowOnScreen(3)).Key(kbDown).Key(kbEnter));
  EXPECT_EQ(Chosen(twice.Exec(slow)), 4);
}

TEST(ListBox, OnSelectionChangeSeesEveryChange) {
  TListDialog dialog(Entries(30));
  std::vector<int> seen;
  // Set after the constructor has filled the list, so the record starts with the FocusItem calls
  // below.
  dialog.list->OnSelectionChange = [&](int index) { seen.push_back(index); };
  dialog.list->FocusItem(2);
  dialog.list->FocusItem(2);  // no change
  // PgDn goes from 0 to 5 and puts entry 5 on the first row, so row 0 is the focused entry and row
  // 4 is 9. Two notches down move the first row from 5 to 11, which pulls the focus from 9 to 11.
  // One notch back shows 8 to 12, where 11 is still visible.
  TToolkitHarness h(TUiScript()
                        .Key(kbDown)
                        .Key(kbHome)
                        .Key(kbUp)  // already first: no change
                        .Key(kbPgDn)
                        .Click(dialog.RowOnScreen(0))  // the focused entry: no change
                        .Click(dialog.RowOnScreen(4))
                        .Wheel(dialog.RowOnScreen(1), -2)  // the focus follows the rows into view
                        .Wheel(dialog.RowOnScreen(1), 1)   // in view already: no change
                        .Key(kbEnd)
                        .Key(kbEnter));
  EXPECT_EQ(Chosen(h.Exec(dialog)), 29);
  EXPECT_EQ(seen, (std::vector<int>{2, 3, 0, 5, 9, 11, 29}));
}

TEST(ListBox, AListOfItsOwnActivatesOnEnterAndADoubleClick) {
  // A dialog that leaves Enter: the list takes it. The list comes with its
  // activation, which the dialog keeps.
  struct TOwnActivation : TDialog {
    TOwnActivation() : TDialog(TRect{100, 50, 340, 200}, "Own") {
      auto own = std::make_unique<TListBox>(TRect{10, 10, 210, 10 + TListBox::kTopMargin + kRows * kCellHeight});
      own->SetList(Entries(30));
      // The third activation closes the dialog, since the script has no closing key of its own. An
      // activation too few would leave it open after the script, and one too many would end it
      // early.
      own->OnActivate = [this](int index) {
        activated.push_back(index);
        if (activated.size() == 3) EndModal(cmOK);
      };
      list = &Insert(std::move(own));
    }
    TPoint RowOnScreen(int row) const {
      return list->MakeGlobal({50, TListBox::kTopMargin + row * kCellHeight + kCellHeight / 2}) +
             TPoint{0, kMenuBarHeight};
    }
    TListBox* list;
    std::vector<int> activated;
  } dialog;
  // Enter activates entry 0, two Downs and Enter activate 2, and the double click focuses and
  // activates row 4.
  TToolkitHarness h(TUiScript().Key(kbEnter).Key(kbDown).Key(kbDown).Key(kbEnter).DoubleClick(dialog.RowOnScreen(4)));
  EXPECT_EQ(h.Exec(dialog), cmOK);
  EXPECT_EQ(dialog.activated, (std::vector<int>{0, 2, 4}));
}

TEST(ListBox, AnEmptyListActivatesNothingAndLeavesEnter) {
  TListBox list({0, 0, 100, 100});
  int activations = 0;
  list.OnActivate = [&](int) { ++activations; };
  // One event object serves both halves of the test. The empty list must leave it untouched, so
  // that it is still an Enter when the filled list receives it and clears it.
  TEvent enter = TEvent::Key(kbEnter);
  list.HandleEvent(enter);
  EXPECT_EQ(activations, 0);
  EXPECT_TRUE(enter.IsKey(kbEnter));

  list.SetList(Entries(3), 1);
  list.HandleEvent(enter);
  EXPECT_EQ(activations, 1);
  EXPECT_EQ(enter.What, evNothing);
}

TEST(ListBox, AnOverriddenItemTextIsWhatTheRowAndTheDescriptionShow) {
  struct TPaddedList : TListBox {
    using TListBox::TListBox;
    // The width arrives in pixels and is turned into characters, and resize both pads and cuts to
    // it. The 80-pixel list below gives ten characters, hence "<ab" with seven dots.
    std::string ItemText(int index, int maxWidth) const override {
      std::string text = "<" + Items()[static_cast<std::size_t>(index)];
      text.resize(static_cast<std::size_t>(maxWidth / kCellWidth), '.');
      return text;
    }
  };
  struct TPaddedDialog : TDialog {
    TPaddedDialog() : TDialog(TRect{0, 0, 120, 80}, "") {
      list = &Insert(std::make_unique<TPaddedList>(TRect{5, 5, 85, 40}));
      list->SetList({"ab", "c"});
    }
    TListBox* list;
  } dialog;
  std::vector<std::string> lines, items;
  TToolkitHarness h(TUiScript()
                        .Check([&](const TUiScreen& s) {
                          lines = s.TextLines();
                          // Kept in a local so that it outlives the pointer FindView returns into
                          // it. If no list is found, items stays empty and the comparison after
                          // the run fails.
                          const TViewInfo modal = s.Modal();
                          if (const TViewInfo* list = FindView(modal, "list")) items = list->Items;
                        })
                        .Key(kbEsc));
  h.Exec(dialog);
  EXPECT_EQ(items, (std::vector<std::string>{"<ab.......", "<c........"}));
  for (const std::string& item : items) EXPECT_NE(std::find(lines.begin(), lines.end(), item), lines.end()) << item;
}

TEST(ListBox, DescribesItsEntriesAndFocus) {
  TViewInfo shown;
  // The entries are CP866 bytes, one per letter. The description must hand back these bytes
  // unchanged, and ItemsUtf8 turns them into readable text for the second comparison.
  const std::vector<std::string> entries{std::string("один"_cp), std::string("два"_cp), std::string("три"_cp)};
  TListDialog dialog(entries, 1);
  TToolkitHarness h(TUiScript()
                        .Key(kbDown)
                        .Check([&](const TUiScreen& s) {
                          const TViewInfo modal = s.Modal();
                          if (const TViewInfo* list = FindView(modal, "list")) shown = *list;
                        })
                        .Key(kbEsc));
  h.Exec(dialog);
  EXPECT_EQ(shown.Role, "list");
  EXPECT_EQ(shown.Items, entries);
  EXPECT_EQ(ItemsUtf8(shown), (std::vector<std::string>{"один", "два", "три"}));
  EXPECT_EQ(shown.Selected, 2);
  EXPECT_TRUE(shown.Focused);
}

// Three looks are told apart: the focused entry of the active list is white on blue, the focused
// entry of the other list black on light gray, and the remaining entries black on white.
TEST(ListBox, FocusedEntryIsBlueOnlyWhileTheListHasTheFocus) {
  // Two lists side by side; Tab moves the focus from the first to the second.
  struct TTwoLists : TDialog {
    TTwoLists() : TDialog(TRect{20, 20, 420, 200}, "Two") {
      first = &Insert(std::make_unique<TListBox>(TRect{10, 10, 180, 100}));
      second = &Insert(std::make_unique<TListBox>(TRect{200, 10, 370, 100}));
      first->SetList({"first A", "first B"});
      second->SetList({"second A", "second B"});
    }
    TListBox *first, *second;
  } dialog;
  std::map<std::string, std::pair<std::uint8_t, std::uint8_t>> before, after;  // text colour, background
  // Makes a Check callback that fills the given map, keyed by the painted text. The callback holds
  // a reference, so the map has to live until the run is over.
  const auto record = [](auto& into) {
    return [&into](const TUiScreen& s) {
      // The background just right of the text, inside the row.
      for (const auto& run : s.Buffer().TextRuns())
        into[run.Text] = {run.Color, s.Buffer().At(run.Where.X + static_cast<int>(run.Text.size()) * kCellWidth + 2,
                                                   run.Where.Y + 1)};
    };
  };
  TToolkitHarness h(TUiScript().Check(record(before)).Key(kbTab).Check(record(after)).Key(kbEsc));
  h.Exec(dialog);
  using Shown = std::pair<std::uint8_t, std::uint8_t>;
  EXPECT_EQ(before["first A"], (Shown{clWhite, clBlue}));
  EXPECT_EQ(before["first B"], (Shown{clBlack, clWhite}));
  EXPECT_EQ(before["second A"], (Shown{clBlack, clLightGray}));
  EXPECT_EQ(after["first A"], (Shown{clBlack, clLightGray}));
  EXPECT_EQ(after["second A"], (Shown{clWhite, clBlue}));
  EXPECT_EQ(after["second B"], (Shown{clBlack, clWhite}));
}

// The first row stops at 25, the last position that still fills five rows of thirty, so twenty
// notches do not move it by 60. With notches -2 and 1 it goes to 6 and back to 3, and the focus
// pulled to 6 stays there because rows 3 to 7 contain it.
TEST(ListBox, TheWheelScrollsThreeRowsANotchAndTheFocusFollowsIntoView) {
  struct Case {
    const char* name;
    std::vector<int> notches;
    int firstShown;
    int focused;
  };
  const Case cases[] = {
      {"one notch down", {-1}, 3, 3},
      {"as far as the list goes", {-20}, 25, 25},
      {"down and back up: the focus is in view already", {-2, 1}, 3, 6},
      {"up at the top: nothing", {1}, 0, 0},
  };
  for (const Case& c : cases) {
    TListDialog dialog(Entries(30));
    std::string first;
    TUiScript s;
    for (const int n : c.notches) s.Wheel(dialog.RowOnScreen(1), n);
    // Takes the topmost entry only. The Enter added afterwards then reports the focus, so one run
    // checks both values.
    s.Check([&](const TUiScreen& screen) {
      for (const std::string& line : screen.TextLines())
        if (line.starts_with("Entry ")) {
          first = line;
          break;
        }
    });
    s.Key(kbEnter);
    TToolkitHarness h(std::move(s));
    EXPECT_EQ(Chosen(h.Exec(dialog)), c.focused) << c.name;
    EXPECT_EQ(first, Entries(30)[static_cast<std::size_t>(c.firstShown)]) << c.name;
  }
}
