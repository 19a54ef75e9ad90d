/*
 * Drives a group of radio buttons inside a real dialog with scripted keys and clicks, then reads
 * the choice back. TRadioDialog puts the buttons and a helper view into one dialog; the helper
 * turns an Enter into cmOK, which ends the run. Values count from 1 while the index in the
 * screen's view tree counts from 0, and several tests rely on that difference. Labels outside
 * ASCII are converted to cp866 before they reach the buttons.
 */
#include "toolkit/radio_buttons.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/cp866.h"
#include "support/toolkit_harness.h"
#include "toolkit/program.h"
#include "toolkit/window.h"

using testing_support::ClientToScreen;
using testing_support::TToolkitHarness;

namespace {

// Ends the run with cmOK on an Enter the radio buttons left.
class TEnterEnds : public TView {
 public:
  // The view has empty bounds because it shows nothing; ofPostProcess lets it receive keys without
  // holding the focus, so the radio buttons see Enter first.
  TEnterEnds() : TView({}) { SetOptions(ofPostProcess, true); }
  void HandleEvent(TEvent& event) override {
    if (event.IsKey(kbEnter)) EndModal(cmOK);
  }
};

constexpr TRect kRadioBounds{20, 10, 270, 58};  // three rows of 16 pixels

struct TRadioDialog {
  explicit TRadioDialog(std::vector<std::string> items)
      : radio(dialog.Insert(std::make_unique<TRadioButtons>(kRadioBounds, std::move(items)))) {
    dialog.Insert(std::make_unique<TEnterEnds>());
  }
  // Must stay declared before radio: members are initialised in this order, and radio's
  // initialiser inserts into the dialog. The dialog takes the buttons over, so radio is just a
  // reference into it.
  TDialog dialog{TRect{100, 100, 500, 300}, "Radio"};
  TRadioButtons& radio;
};

std::vector<std::string> KindItems() {
  return {std::string("Сообщение"_cp), std::string("Выбор ответа"_cp), std::string("Фиксированный ответ"_cp)};
}

}  // namespace

TEST(RadioButtons, ArrowKeysMoveTheMarkAndWrap) {
  struct Case {
    const char* name;
    int start;
    std::vector<std::uint16_t> keys;
    int expected;
  };
  const Case cases[] = {
      {"Down", 1, {kbDown}, 2},
      {"Right", 1, {kbRight}, 2},
      {"Down twice", 1, {kbDown, kbDown}, 3},
      {"Down wraps from the last to the first", 3, {kbDown}, 1},
      {"Up", 2, {kbUp}, 1},
      {"Left", 3, {kbLeft}, 2},
      {"Up wraps from the first to the last", 1, {kbUp}, 3},
      {"Shift+Down and Shift+Up as Down and Up", 1, {kbShiftDown, kbShiftDown, kbShiftUp}, 2},
      {"there and back", 2, {kbDown, kbUp, kbUp}, 1},
      {"Home, End and PgDn are not used", 2, {kbHome, kbEnd, kbPgDn}, 2},
  };
  for (const auto& c : cases) {
    TRadioDialog d(KindItems());
    d.radio.SetValue(c.start);
    TUiScript script;
    for (const auto key : c.keys) script.Key(key);
    // Starts at a value no case expects, since the expected indexes are 0 to 2; a check that never
    // ran then shows up as a failure.
    int selectedShown = -2;
    script.Check([&](const TUiScreen& s) { selectedShown = FindView(s.Modal(), "radio")->Selected; });
    TToolkitHarness h(std::move(script.Key(kbEnter)));
    EXPECT_EQ(h.Exec(d.dialog), cmOK) << c.name;
    EXPECT_EQ(d.radio.Value(), c.expected) << c.name;
    // The wrap from the last item, for example, gives Value 1 and Selected 0.
    EXPECT_EQ(selectedShown, c.expected - 1) << c.name;
  }
}

TEST(RadioButtons, SpaceKeepsTheMarkedItemChosen) {
  TRadioDialog d(KindItems());
  // Down moves the mark from 1 to 2, and the space then has to leave it there rather than clear it
  // or move on.
  TToolkitHarness h(TUiScript().Key(kbDown).Char(' ').Key(kbEnter));
  EXPECT_EQ(h.Exec(d.dialog), cmOK);
  EXPECT_EQ(d.radio.Value(), 2);
}

TEST(RadioButtons, ClickChoosesTheItemUnderThePointer) {
  struct Case {
    const char* name;
    int row;
    int x;
  };
  const Case cases[] = {{"on the mark", 2, 5}, {"on the text", 0, 60}, {"second row, right end", 1, 240}};
  for (const auto& c : cases) {
    TRadioDialog d(KindItems());
    d.radio.SetValue(2);
    // The 8 aims at the middle of a 16-pixel row. Row 2 with x 5 is client point (25, 50), which
    // is then turned into screen coordinates; the value expected for it is 3.
    const TPoint where = ClientToScreen(d.dialog, {kRadioBounds.A.X + c.x, kRadioBounds.A.Y + 16 * c.row + 8});
    TToolkitHarness h(TUiScript().Click(where).Key(kbEnter));
    h.Exec(d.dialog);
    EXPECT_EQ(d.radio.Value(), c.row + 1) << c.name;
  }
}

TEST(RadioButtons, ClickFocusesThemInADialogWithAnotherControl) {
  TDialog dialog(TRect{100, 100, 500, 300}, "Radio");
  auto& other =
      dialog.Insert(std::make_unique<TRadioButtons>(TRect{20, 80, 270, 112}, std::vector<std::string>{"x", "y"}));
  auto& radio = dialog.Insert(std::make_unique<TRadioButtons>(kRadioBounds, KindItems()));
  // The group inserted first holds the focus. Without this start the test would not show that the
  // click moved it, so it stops here if it fails.
  ASSERT_TRUE(other.GetState(sfFocused));
  // An offset of 24 from the top is the middle of the second row, so the click gives 2. The Down
  // that follows goes to whichever group has the focus, which is why the other one must still read
  // 1.
  TToolkitHarness h(TUiScript().Click(ClientToScreen(dialog, {40, kRadioBounds.A.Y + 24})).Key(kbDown).Key(kbEsc));
  h.Exec(dialog);
  EXPECT_EQ(radio.Value(), 3);  // clicked on the second, then Down
  EXPECT_EQ(other.Value(), 1);
}

TEST(RadioButtons, HotLettersChooseInEitherCase) {
  struct Case {
    const char* typed;
    int expected;
  };
  const Case cases[] = {{"a", 1}, {"A", 1}, {"б", 2}, {"Б", 2}, {"q", 3}, {"g", 3}};  // q and g match nothing
  for (const auto& c : cases) {
    TRadioDialog d({"~A~lpha", std::string("~Б~ета"_cp), "Gamma"});
    // Starting on 3 makes a letter that matches nothing visible as an unchanged 3. "Gamma" has no
    // marked letter, so 'g' does not choose it by its first letter, and it is on 3 either way.
    d.radio.SetValue(3);
    TToolkitHarness h(TUiScript().Type(c.typed).Key(kbEnter));
    h.Exec(d.dialog);
    EXPECT_EQ(d.radio.Value(), c.expected) << c.typed;
  }
}

TEST(RadioButtons, NumberedFromOneAndReadBack) {
  TRadioDialog d({"~F~irst", "Second", "Third"});
  EXPECT_EQ(d.radio.Value(), 1);
  // Values out of range are brought to the nearest item: 9 becomes 3 and 0 becomes 1.
  d.radio.SetValue(9);
  EXPECT_EQ(d.radio.Value(), 3);
  d.radio.SetValue(0);
  EXPECT_EQ(d.radio.Value(), 1);
  d.radio.SetValue(2);
  TViewInfo info;
  bool showsAll = false;
  TToolkitHarness h(TUiScript()
                        .Check([&](const TUiScreen& s) {
                          // The info is copied out because the check runs during Exec and the
                          // comparisons come after it. The item texts are expected without the
                          // tildes that mark a hot letter.
                          info = *FindView(s.Modal(), "radio");
                          showsAll = s.Shows("First") && s.Shows("Second") && s.Shows("Third");
                        })
                        .Key(kbEnter));
  h.Exec(d.dialog);
  EXPECT_EQ(info.Items, (std::vector<std::string>{"First", "Second", "Third"}));
  EXPECT_EQ(info.Selected, 1);
  EXPECT_TRUE(info.Focused);
  EXPECT_TRUE(showsAll);
}

TEST(RadioButtons, WithoutItemsNothingHappens) {
  TRadioDialog d({});
  EXPECT_EQ(d.radio.Value(), 0);
  // The click point (30, 15) lies inside the bounds of the empty group, so it does reach the
  // buttons' area. With no items the value stays 0, and Enter must still get through to end the
  // run.
  TToolkitHarness h(TUiScript().Key(kbDown).Click(ClientToScreen(d.dialog, {30, 15})).Key(kbEnter));
  EXPECT_EQ(h.Exec(d.dialog), cmOK);
  EXPECT_EQ(d.radio.Value(), 0);
}
