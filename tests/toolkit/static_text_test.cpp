/*
 * Tests a text view at two levels: the pure splitting of a string into lines, and what a running
 * dialog draws from it. The first level calls Layout with a table of strings and widths. The
 * second runs a dialog through a scripted harness, whose checks copy drawn text out of the screen
 * while the dialog is up; the copies are compared after Exec returns. Scripts end with Esc, which
 * closes the dialog.
 */
#include "toolkit/static_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/cp866.h"
#include "support/toolkit_harness.h"
#include "toolkit/program.h"
#include "toolkit/window.h"

using testing_support::ClientToScreen;
using testing_support::TToolkitHarness;

namespace {

using TLine = TStaticText::TLine;

// Finds the first run whose whole text equals the argument, or returns null. The pointer leads
// into the screen's own list, so callers copy the run before the check ends.
const TTextRun* FindRun(const TUiScreen& screen, std::string_view cp866Text) {
  const auto& runs = screen.Buffer().TextRuns();
  const auto it = std::find_if(runs.begin(), runs.end(), [&](const TTextRun& r) { return r.Text == cp866Text; });
  return it == runs.end() ? nullptr : &*it;
}

}  // namespace

// Only CR followed by LF counts as one break, so LF CR leaves an empty line between its two. A
// width of 0 turns wrapping off. Spaces at a wrap vanish, but leading spaces stay: "  abcdefgh" in
// 5 columns is cut hard into "  abc" and "defgh".
TEST(StaticText, LayoutBreaksCentresAndWraps) {
  struct Case {
    const char* name;
    std::string text;
    int columns;
    std::vector<TLine> expected;
  };
  // Literals are split after \x03 because a hex escape swallows all hex digits that follow: the
  // "ab" would become part of the number.
  const Case cases[] = {
      {"one line", "abc", 20, {{"abc", false}}},
      {"empty text has no lines", "", 20, {}},
      {"CR breaks", "ab\rcd", 20, {{"ab", false}, {"cd", false}}},
      {"CR LF is one break", "ab\r\ncd", 20, {{"ab", false}, {"cd", false}}},
      {"lone LF breaks", "ab\ncd", 20, {{"ab", false}, {"cd", false}}},
      {"LF CR is two breaks", "ab\n\rcd", 20, {{"ab", false}, {"", false}, {"cd", false}}},
      {"empty line kept", "ab\r\rcd", 20, {{"ab", false}, {"", false}, {"cd", false}}},
      {"break at the end starts no line", "ab\r", 20, {{"ab", false}}},
      {"byte 3 centres its line",
       "\x03"
       "ab\rcd",
       20,
       {{"ab", true}, {"cd", false}}},
      {"byte 3 inside a line is a character",
       "a\x03"
       "b",
       20,
       {{"a\x03"
         "b",
         false}}},
      {"wraps at the last space that fits", "one two three", 8, {{"one two", false}, {"three", false}}},
      {"a space right at the width", "abcd efgh", 4, {{"abcd", false}, {"efgh", false}}},
      {"spaces at the break dropped", "ab   cd", 3, {{"ab", false}, {"cd", false}}},
      {"long word cut hard", "abcdefghij", 4, {{"abcd", false}, {"efgh", false}, {"ij", false}}},
      {"leading spaces then a long word", "  abcdefgh", 5, {{"  abc", false}, {"defgh", false}}},
      {"centred line wraps into centred lines",
       "\x03"
       "aa bb cc",
       5,
       {{"aa bb", true}, {"cc", true}}},
      {"no wrapping without columns", "one two three", 0, {{"one two three", false}}},
  };
  for (const auto& c : cases) EXPECT_EQ(TStaticText::Layout(c.text, c.columns), c.expected) << c.name;
}

TEST(StaticText, ShowsLinesOneBelowTheOtherAndCentresMarkedOnes) {
  TDialog dialog(TRect{100, 100, 424, 300}, "Text");
  const TRect textBounds{10, 10, 310, 90};  // 300 pixels: 37 cells
  // Mixes CR LF with a lone LF, so both kinds of break are also seen on the screen.
  const std::string text = "\x03" + std::string("ЗАГОЛОВОК\r\nслева\nещё строка"_cp);
  dialog.Insert(std::make_unique<TStaticText>(textBounds, text));

  TViewInfo seen;
  std::vector<TTextRun> runs;
  TToolkitHarness h(TUiScript()
                        .Check([&](const TUiScreen& s) {
                          seen = *FindView(s.Modal(), "text");
                          for (const char* wanted : {"ЗАГОЛОВОК", "слева", "ещё строка"}) {
                            // Drawn runs hold cp866 bytes, so the UTF-8 literal is converted
                            // before comparing.
                            const TTextRun* run = FindRun(s, cp866::FromUtf8(wanted));
                            // A failed ASSERT leaves only this lambda; the script still goes on to
                            // Esc and the test continues after Exec.
                            ASSERT_NE(run, nullptr) << wanted;
                            runs.push_back(*run);
                          }
                        })
                        .Key(kbEsc));
  EXPECT_EQ(h.Exec(dialog), cmCancel);

  // Guards the indexing below in case the check stopped early.
  ASSERT_EQ(runs.size(), 3u);
  const TPoint origin = ClientToScreen(dialog, textBounds.A);
  // The heading is centred: 9 characters in 300 pixels.
  EXPECT_EQ(runs[0].Where, (TPoint{origin.X + (300 - 9 * 8) / 2, origin.Y}));
  // The unmarked lines start at the left edge, one text row of 16 pixels apart.
  EXPECT_EQ(runs[1].Where, (TPoint{origin.X, origin.Y + 16}));
  EXPECT_EQ(runs[2].Where, (TPoint{origin.X, origin.Y + 32}));
  EXPECT_EQ(runs[0].Color, clBlack);
  EXPECT_EQ(seen.Role, "text");
  EXPECT_EQ(seen.Text, text);  // as given, marks and breaks included
}

// The text changes while the dialog runs: the first check sees the wrapped text, 'x' triggers
// SetText, and the second check sees the result.
TEST(StaticText, WrapsToItsWidthAndSetTextReplaces) {
  TDialog dialog(TRect{100, 100, 300, 300}, "Text");
  auto& text = dialog.Insert(std::make_unique<TStaticText>(TRect{0, 0, 80, 64}, "first line is long"));
  std::vector<std::string> before, after;
  TToolkitHarness h(TUiScript()
                        .Check([&](const TUiScreen& s) { before = s.TextLines(); })
                        .Char('x')
                        .Check([&](const TUiScreen& s) { after = s.TextLines(); })
                        .Key(kbEsc));
  // A view without an area of its own, there only to react to the key. It refers to the text view,
  // so both must live in the same dialog.
  struct TChanging : TView {
    TStaticText& text;
    explicit TChanging(TStaticText& t) : TView({}), text(t) { SetOptions(ofPostProcess, true); }
    void HandleEvent(TEvent& e) override {
      // Here the escape needs no split literal, since 'n' is not a hex digit.
      if (e.What == evKeyDown && e.CharCode == 'x') text.SetText("\x03new");
    }
  };
  dialog.Insert(std::make_unique<TChanging>(text));
  h.Exec(dialog);
  // 10 cells wide: "first line" fits exactly, then "is long".
  EXPECT_NE(std::find(before.begin(), before.end(), "first line"), before.end());
  EXPECT_NE(std::find(before.begin(), before.end(), "is long"), before.end());
  EXPECT_NE(std::find(after.begin(), after.end(), "new"), after.end());
  // The old second line must be gone, which shows that the text was replaced and laid out anew.
  EXPECT_EQ(std::find(after.begin(), after.end(), "is long"), after.end());
  EXPECT_EQ(text.Text(), "\x03new");
}
