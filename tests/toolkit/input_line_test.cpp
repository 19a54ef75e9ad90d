/*
 * Exercises the single-line editor through a real dialog: keys and clicks come from a script, and
 * results are read from the line, the screen pixels or the tree of views. Most tests use a fixed
 * dialog with one line and a spy view behind it, which collects what the line did not consume and
 * ends the run on Enter. Others use a plain dialog and end it with Esc. Checks in a script run
 * between its events, so they see the state at that point.
 */
#include "toolkit/input_line.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "platform/cp866.h"
#include "support/toolkit_harness.h"
#include "toolkit/program.h"
#include "toolkit/validator.h"
#include "toolkit/window.h"

using testing_support::ClientToScreen;
using testing_support::TToolkitHarness;

namespace {

// Sees the key and command events the focused view left, records them, and
// ends the run on Enter.
class TLeftoverSpy : public TView {
 public:
  // An empty rectangle keeps it out of reach of the mouse. ofPostProcess makes it receive events
  // after the focused line, so what it records is what the line left.
  TLeftoverSpy() : TView({}) { SetOptions(ofPostProcess, true); }
  void HandleEvent(TEvent& event) override {
    // A typed character that was left over is recorded as kbNoKey, because its event carries a
    // character and no key code.
    if (event.What == evKeyDown) keys.push_back(event.KeyCode);
    if (event.What == evCommand) commands.push_back(event.Command);
    // Enter ends the run with cmOK, so it has to stay unused by both the line and the dialog.
    if (event.IsKey(kbEnter)) EndModal(cmOK);
  }
  std::vector<std::uint16_t> keys;
  std::vector<TCommand> commands;
};

// A dialog at a fixed place holding one input line 20 cells wide (or as
// given) and the spy.
struct TLineDialog {
  explicit TLineDialog(std::size_t maxLength, int columns = 20)
      : line(dialog.Insert(std::make_unique<TInputLine>(TRect{10, 10, 10 + 8 * columns + 2, 26}, maxLength))),
        spy(dialog.Insert(std::make_unique<TLeftoverSpy>())) {}
  // Has to be declared before the two references: members are initialised in the order of
  // declaration, and both are bound to views inserted into this dialog, which owns them.
  TDialog dialog{TRect{50, 100, 550, 300}, "Line"};
  TInputLine& line;
  TLeftoverSpy& spy;
};

// Makes a new validator for each line, which takes over its ownership.
std::unique_ptr<TValidator> Digits() { return std::make_unique<TFilterValidator>("0123456789"); }

}  // namespace

TEST(InputLine, TypingRespectsTheMaximumLengthAndTheValidator) {
  // The typed text is UTF-8 while the expected one is in the line's own cp866 encoding, one byte
  // per character, so the maximum counts characters.
  struct Case {
    const char* name;
    std::size_t maxLength;
    bool digitsOnly;
    const char* typed;  // UTF-8
    std::string expected;
  };
  const Case cases[] = {
      {"typing past the maximum does nothing", 5, false, "abcdefg", "abcde"},
      {"digits-only line refuses letters", 10, true, "1a2b3", "123"},
      {"digits-only line refuses Cyrillic and punctuation", 10, true, "4д.5 ", "45"},
      {"refused characters do not count against the length", 2, true, "x7y8z9", "78"},
      {"Cyrillic typed as cp866", 10, false, "Мос ква", std::string("Мос ква"_cp)},
      {"zero length takes nothing", 0, false, "a", ""},
  };
  for (const auto& c : cases) {
    TLineDialog d(c.maxLength);
    if (c.digitsOnly) d.line.SetValidator(Digits());
    // Read from the tree of views during the run, to show that the screen's account of the line
    // agrees with Text().
    std::string shown;
    TToolkitHarness h(TUiScript()
                          .Type(c.typed)
                          .Check([&](const TUiScreen& s) { shown = FindView(s.Modal(), "input")->Text; })
                          .Key(kbEnter));
    EXPECT_EQ(h.Exec(d.dialog), cmOK) << c.name;
    EXPECT_EQ(d.line.Text(), c.expected) << c.name;
    EXPECT_EQ(shown, c.expected) << c.name;
    // Characters that were refused or did not fit are consumed as well: of "abcdefg" with a
    // maximum of 5, neither f nor g gets to the spy.
    EXPECT_TRUE(d.spy.keys == std::vector<std::uint16_t>{kbEnter}) << c.name << ": typed characters are consumed";
  }
}

// Each case sets the text, plays the events and then compares both text and cursor, since a wrong
// cursor can leave the text right until the next key.
TEST(InputLine, EditingKeysAndSelection) {
  struct Case {
    const char* name;
    std::string start;
    std::size_t maxLength;
    std::vector<TEvent> input;
    std::string expected;
    std::size_t cursor;
  };
  const auto k = [](std::uint16_t code) { return TEvent::Key(code); };
  // The cast keeps codes above 127 from turning negative where char is signed.
  const auto c = [](char ch) { return TEvent::Char(static_cast<std::uint8_t>(ch)); };
  // From the end of "abcdef", Left twice gives cursor 4, and X makes "abcdXef" with the cursor at
  // 5. A plain Right after selecting two characters goes on from the cursor at 2, not from the
  // start of the selection: X goes in at 3. In a full line the selected character is removed
  // before the new one is counted, so Z can replace a.
  const Case cases[] = {
      {"SetText puts the cursor at the start", "abcdef", 10, {c('X')}, "Xabcdef", 1},
      {"End, Backspace", "abcdef", 10, {k(kbEnd), k(kbBack)}, "abcde", 5},
      {"Backspace at the start does nothing", "abc", 10, {k(kbBack)}, "abc", 0},
      {"Del at the cursor", "abcdef", 10, {k(kbDel)}, "bcdef", 0},
      {"Del at the end does nothing", "abc", 10, {k(kbEnd), k(kbDel)}, "abc", 3},
      {"Right, Right, Del", "abcdef", 10, {k(kbRight), k(kbRight), k(kbDel)}, "abdef", 2},
      {"Left from the end inserts inside", "abcdef", 10, {k(kbEnd), k(kbLeft), k(kbLeft), c('X')}, "abcdXef", 5},
      {"Right stops at the end", "ab", 10, {k(kbRight), k(kbRight), k(kbRight), c('X')}, "abX", 3},
      {"Left stops at the start", "ab", 10, {k(kbLeft), c('X')}, "Xab", 1},
      {"Home after End", "abc", 10, {k(kbEnd), k(kbHome), c('X')}, "Xabc", 1},
      {"typing replaces the selection", "abcdef", 10, {k(kbShiftRight), k(kbShiftRight), c('X')}, "Xcdef", 1},
      {"Backspace deletes the selection",
       "abcdef",
       10,
       {k(kbEnd), k(kbShiftLeft), k(kbShiftLeft), k(kbShiftLeft), k(kbBack)},
       "abc",
       3},
      {"Del deletes the selection", "abcdef", 10, {k(kbRight), k(kbShiftEnd), k(kbDel)}, "a", 1},
      {"Shift+Home selects to the start", "abcdef", 10, {k(kbEnd), k(kbShiftHome), c('Z')}, "Z", 1},
      {"a plain move ends the selection",
       "abcdef",
       10,
       {k(kbShiftRight), k(kbShiftRight), k(kbRight), c('X')},
       "abcXdef",
       4},
      {"full line: typing does nothing", "abcdef", 6, {k(kbEnd), c('g')}, "abcdef", 6},
      {"full line: a selection makes room", "abcdef", 6, {k(kbShiftRight), c('Z')}, "Zbcdef", 1},
      {"SetText cuts to the maximum", "abcdefgh", 4, {k(kbEnd)}, "abcd", 4},
  };
  for (const auto& tc : cases) {
    TLineDialog d(tc.maxLength);
    d.line.SetText(tc.start);
    TUiScript script;
    for (const TEvent& e : tc.input) {
      // Character events are told from keys by the missing key code. They need Char, as Key would
      // drop the character.
      if (e.KeyCode == kbNoKey)
        script.Char(e.CharCode);
      else
        script.Key(e.KeyCode);
    }
    // Enter is added to each script so that the spy ends the run; the script is not used
    // afterwards and can be moved.
    TToolkitHarness h(std::move(script.Key(kbEnter)));
    EXPECT_EQ(h.Exec(d.dialog), cmOK) << tc.name;
    EXPECT_EQ(d.line.Text(), tc.expected) << tc.name;
    EXPECT_EQ(d.line.CursorPos(), tc.cursor) << tc.name;
  }
}

// The validator has to be asked before the selection is deleted. In the other order the refused
// 'a' would still remove the selected "1" and leave "2".
TEST(InputLine, RefusedCharacterKeepsTheSelection) {
  TLineDialog d(5);
  d.line.SetValidator(Digits());
  d.line.SetText("12");
  // Shift+Right from the start selects the range from 0 to 1.
  TToolkitHarness h(TUiScript().Key(kbShiftRight).Char('a').Key(kbEnter));
  h.Exec(d.dialog);
  EXPECT_EQ(d.line.Text(), "12");
  EXPECT_EQ(d.line.Selection(), (std::pair<std::size_t, std::size_t>{0, 1}));
}

// The line must leave these unconsumed, or a dialog could not use them for shortcuts or for moving
// through a list.
TEST(InputLine, KeysItDoesNotUseAreLeftForTheOwner) {
  TLineDialog d(10);
  d.line.SetText("abc");
  TToolkitHarness h(TUiScript()
                        .Key(kbUp)
                        .Key(kbDown)
                        .Key(kbPgUp)
                        .Key(kbPgDn)
                        .Key(kbF2)
                        .Key(kbCtrlPgDn)
                        .Char(13)  // a control character typed is no text
                        .Key(kbEnter));
  constexpr TCommand cmOther{500};
  // Commands are not the line's business either, and the spy keeps them in a list apart from the
  // keys.
  h.program.PutEvent(TEvent::CommandEvent(cmOther));
  EXPECT_EQ(h.Exec(d.dialog), cmOK);
  // The kbNoKey near the end is character 13. It differs from kbEnter, so it does not end the run
  // early.
  EXPECT_EQ(d.spy.keys, (std::vector<std::uint16_t>{kbUp, kbDown, kbPgUp, kbPgDn, kbF2, kbCtrlPgDn, kbNoKey, kbEnter}));
  EXPECT_EQ(d.spy.commands, std::vector<TCommand>{cmOther});
  EXPECT_EQ(d.line.Text(), "abc");
}

TEST(InputLine, EscAndTabReachTheDialog) {
  TDialog dialog(TRect{50, 100, 550, 300}, "Two lines");
  auto& first = dialog.Insert(std::make_unique<TInputLine>(TRect{10, 10, 100, 26}, 10));
  auto& second = dialog.Insert(std::make_unique<TInputLine>(TRect{10, 40, 100, 56}, 10));
  // No spy here: Tab moves the focus to the second line and Esc ends the dialog with cmCancel.
  TToolkitHarness h(TUiScript().Char('a').Key(kbTab).Char('b').Key(kbEsc));
  EXPECT_EQ(h.Exec(dialog), cmCancel);
  EXPECT_EQ(first.Text(), "a");
  EXPECT_EQ(second.Text(), "b");
}

// The X typed after the click shows where the cursor went.
TEST(InputLine, ClickPlacesTheCursor) {
  struct Case {
    const char* name;
    int x;  // inside the line, from its left edge
    std::string expected;
  };
  // The fourth cell covers 25 to 32, after one pixel of inset and three cells. A click goes to the
  // nearer cell boundary: 27 puts the cursor before d, 31 after it. At 0 the click hits the inset
  // and counts as the start; at 150 it is past the text, which ends at 65, and the cursor stops
  // after h.
  const Case cases[] = {
      {"left half of the fourth cell", 1 + 3 * 8 + 2, "abcXdefgh"},
      {"right half of the fourth cell", 1 + 3 * 8 + 6, "abcdXefgh"},
      {"left edge", 0, "Xabcdefgh"},
      {"right of the text", 150, "abcdefghX"},
  };
  for (const auto& c : cases) {
    TLineDialog d(20);
    d.line.SetText("abcdefgh");
    // The line starts at x 10 in the dialog, hence 10 + c.x; 15 is a row inside its height.
    TToolkitHarness h(TUiScript().Click(ClientToScreen(d.dialog, {10 + c.x, 15})).Char('X').Key(kbEnter));
    h.Exec(d.dialog);
    EXPECT_EQ(d.line.Text(), c.expected) << c.name;
  }
}

TEST(InputLine, ScrollsToKeepTheCursorVisible) {
  // The maximum of 20 exceeds the ten visible cells, so the text can grow beyond the window.
  TLineDialog d(20, 10);  // ten cells shown
  std::vector<bool> showsStart, showsEnd;
  std::vector<std::size_t> firstVisible;
  // Takes three views of the same moment: whether the first ten characters are on the screen,
  // whether the last ten of the fifteen are, and the index of the first visible one.
  const auto look = [&](const TUiScreen& s) {
    showsStart.push_back(s.Shows("abcdefghij"));
    showsEnd.push_back(s.Shows("fghijklmno"));
    firstVisible.push_back(d.line.FirstVisible());
  };
  TToolkitHarness h(TUiScript()
                        .Type("abcdefghij")
                        .Check(look)  // exactly full: nothing scrolled
                        .Type("klmno")
                        .Check(look)  // scrolled by five
                        .Key(kbHome)
                        .Check(look)
                        .Key(kbEnd)
                        .Check(look)
                        .Key(kbBack)
                        .Key(kbBack)
                        .Key(kbBack)
                        .Key(kbBack)
                        .Key(kbBack)
                        .Check(look)  // the text fits again: all of it shown
                        .Key(kbEnter));
  h.Exec(d.dialog);
  // Fifteen characters in ten cells start at 15 - 10 = 5. Home goes back to 0 and End to 5. Five
  // Backspaces leave ten characters, and the line must scroll back to 0 though the cursor is still
  // at the end.
  EXPECT_EQ(firstVisible, (std::vector<std::size_t>{0, 5, 0, 5, 0}));
  EXPECT_EQ(showsStart, (std::vector<bool>{true, false, true, false, true}));
  EXPECT_EQ(showsEnd, (std::vector<bool>{false, true, false, true, false}));
}

// A line whose cells leave no room after the last one still draws the whole
// cursor when the text fills them: against the line's right edge.
TEST(InputLine, TheCursorAfterAFullLineStaysInsideIt) {
  TDialog dialog(TRect{50, 100, 550, 300}, "Full");
  // One pixel of inset, then ten cells and nothing more.
  auto& line = dialog.Insert(std::make_unique<TInputLine>(TRect{10, 10, 10 + 1 + 10 * 8, 26}, 10));
  // The line covers x 10 to 90 and its tenth cell ends at 90, so a cursor drawn right after the
  // text would start at 91, outside the line.
  const TPoint rightEdge = ClientToScreen(dialog, {10 + 1 + 10 * 8 - 1, 18});
  std::vector<std::uint8_t> colors;
  TToolkitHarness h(TUiScript()
                        .Type("aaaaaaaaaa")
                        .Check([&](const TUiScreen& s) {
                          // Two columns are sampled, 89 and 90, because the cursor is two pixels
                          // wide and must not lose one of them at the edge.
                          colors.push_back(s.Buffer().At(rightEdge.X - 1, rightEdge.Y));
                          colors.push_back(s.Buffer().At(rightEdge.X, rightEdge.Y));
                        })
                        .Key(kbEsc));
  h.Exec(dialog);
  // The line must not scroll to make room for the cursor, which would hide the first character.
  EXPECT_EQ(line.FirstVisible(), 0u);
  EXPECT_EQ(colors, (std::vector<std::uint8_t>{clBlack, clBlack}));
}

TEST(InputLine, CursorDrawnOnlyWhileFocused) {
  TDialog dialog(TRect{50, 100, 550, 300}, "Two lines");
  dialog.Insert(std::make_unique<TInputLine>(TRect{10, 10, 100, 26}, 10));
  dialog.Insert(std::make_unique<TInputLine>(TRect{10, 40, 100, 56}, 10));
  // The cursor stands at the start: the line's left edge column, mid-height.
  const TPoint firstCaret = ClientToScreen(dialog, {10, 18}), secondCaret = ClientToScreen(dialog, {10, 48});
  std::vector<std::uint8_t> colors;
  const auto look = [&](const TUiScreen& s) {
    colors.push_back(s.Buffer().At(firstCaret.X, firstCaret.Y));
    colors.push_back(s.Buffer().At(secondCaret.X, secondCaret.Y));
  };
  TToolkitHarness h(TUiScript().Check(look).Key(kbTab).Check(look).Key(kbEsc));
  h.Exec(dialog);
  // Pairs of first and second line: black is the cursor, white the bare background. After Tab the
  // two change places.
  EXPECT_EQ(colors, (std::vector<std::uint8_t>{clBlack, clWhite, clWhite, clBlack}));
}

namespace {

// A line as the application derives them: a masked display, a background of
// its own while focused, and a count of the user's changes.
class TMaskedLine : public TInputLine {
 public:
  using TInputLine::TInputLine;
  // Called with the focus state of the moment, so the background follows the focus without further
  // code. The two tables differ in their first entry alone. They are static because the returned
  // span does not own its bytes.
  std::span<const std::uint8_t> GetPalette() const override {
    static constexpr std::array<std::uint8_t, 4> normal = {dcInputBack, dcInputText, dcSelectionBack, dcSelectedText};
    static constexpr std::array<std::uint8_t, 4> focused = {dcInputFocusedBack, dcInputText, dcSelectionBack,
                                                            dcSelectedText};
    return GetState(sfFocused) ? std::span<const std::uint8_t>(focused) : std::span<const std::uint8_t>(normal);
  }
  int changes = 0;

 protected:
  // One star per character keeps the display as long as the text, so cursor and scroll positions
  // fit both.
  std::string DisplayText() const override { return std::string(Text().size(), '*'); }
  // The count shows which operations the line reports as changes: edits that alter the text, but
  // not SetText, cursor moves or refused characters.
  void TextChanged() override { ++changes; }
};

}  // namespace

// Covers what a derived line can override: its colours, its displayed text and the notice of a
// change.
TEST(InputLine, DerivedLineDrawsThroughItsPaletteAndDisplayText) {
  TDialog dialog(TRect{50, 100, 550, 300}, "Derived");
  auto& masked = dialog.Insert(std::make_unique<TMaskedLine>(TRect{10, 10, 100, 26}, 5));
  // With digits alone allowed, a letter can serve as the refused input below.
  masked.SetValidator(Digits());
  masked.SetText("9");  // not a change by the user
  dialog.Insert(std::make_unique<TInputLine>(TRect{10, 40, 100, 56}, 5));
  // Five stars end at 11 + 40 = 51, so x 80 shows plain background.
  const TPoint inside = ClientToScreen(dialog, {80, 12});
  std::vector<std::uint8_t> backgrounds;
  // Set to the opposite of the expected values, so the test fails if the check is skipped.
  bool showsStars = false, showsDigits = true;
  TToolkitHarness h(TUiScript()
                        .Type("12a")    // "129": two changes; the refused letter is none
                        .Key(kbLeft)    // no change
                        .Key(kbBack)    // "29": a change
                        .Type("34567")  // "34529": full after three of them
                        .Check([&](const TUiScreen& s) {
                          backgrounds.push_back(s.Buffer().At(inside.X, inside.Y));
                          showsStars = s.Shows("*****");
                          showsDigits = s.Shows("345");
                        })
                        .Key(kbTab)
                        .Check([&](const TUiScreen& s) { backgrounds.push_back(s.Buffer().At(inside.X, inside.Y)); })
                        .Key(kbEsc));
  h.Exec(dialog);
  EXPECT_EQ(masked.Text(), "34529");
  // Two for "12", one for Backspace and three for "345". The 6 and 7 find the line full and add
  // nothing.
  EXPECT_EQ(masked.changes, 6);
  EXPECT_TRUE(showsStars);
  EXPECT_FALSE(showsDigits);
  // The first sample is taken with the focus, the second after Tab has moved it to the other line.
  EXPECT_EQ(backgrounds, (std::vector<std::uint8_t>{clYellow, clWhite}));
}

TEST(InputLine, SelectionIsDrawnInTheSelectionColours) {
  TLineDialog d(10);
  d.line.SetText("abcdef");
  std::vector<TTextRun> runs;
  TToolkitHarness h(TUiScript()
                        .Key(kbRight)
                        .Key(kbShiftRight)
                        .Key(kbShiftRight)
                        .Check([&](const TUiScreen& s) {
                          // The buffer also holds the runs of other views, such as the title, so
                          // the three pieces are picked out by their text. They are copied because
                          // the buffer belongs to the run.
                          for (const auto& run : s.Buffer().TextRuns())
                            if (run.Text == "a" || run.Text == "bc" || run.Text == "def") runs.push_back(run);
                        })
                        .Key(kbEnter));
  h.Exec(d.dialog);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].Color, clBlack);
  EXPECT_EQ(runs[1].Color, clWhite);  // selected text on the selection background
  EXPECT_EQ(runs[2].Color, clBlack);
  // One cell apart: splitting the text into runs must not shift it.
  EXPECT_EQ(runs[1].Where.X - runs[0].Where.X, 8);
}

TEST(InputLine, ReadbackRoleAndText) {
  TLineDialog d(10);
  d.line.SetText("hello");
  TViewInfo info;
  bool shownWhole = false;
  TToolkitHarness h(TUiScript()
                        .Key(kbRight)
                        .Key(kbRight)
                        .Check([&](const TUiScreen& s) {
                          // Copied while the dialog is still on the screen, since the pointer
                          // leads into the tree handed to the check.
                          info = *FindView(s.Modal(), "input");
                          shownWhole = s.Shows("hello");  // one run, whatever the cursor
                        })
                        .Key(kbEnter));
  h.Exec(d.dialog);
  EXPECT_TRUE(shownWhole);
  EXPECT_EQ(info.Role, "input");
  EXPECT_EQ(info.Text, "hello");
  EXPECT_TRUE(info.Focused);
}
