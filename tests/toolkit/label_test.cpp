/*
 * Checks labels on the screen: their text, hot letter, highlight and centring, and the link to the
 * control they name. A scripted run shows a dialog, samples text runs or pixels in its checks, and
 * the expectations follow after the run. One test needs no dialog, as it looks at labels directly
 * after construction. Label texts are in cp866, so Cyrillic ones are converted first.
 */
#include "toolkit/label.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/cp866.h"
#include "support/toolkit_harness.h"
#include "toolkit/input_line.h"
#include "toolkit/program.h"
#include "toolkit/window.h"

using testing_support::ClientToScreen;
using testing_support::TToolkitHarness;

namespace {

// Finds the first run whose text matches exactly. Returns null when there is none, and otherwise a
// pointer into the buffer's own list, so use it inside the check and copy what is needed later.
const TTextRun* FindRun(const TUiScreen& screen, std::string_view text) {
  const auto& runs = screen.Buffer().TextRuns();
  const auto it = std::find_if(runs.begin(), runs.end(), [&](const TTextRun& r) { return r.Text == text; });
  return it == runs.end() ? nullptr : &*it;
}

// Two labelled lines; the first line has the focus at the start.
struct TTwoLabels {
  // The order of the members matters: the dialog must exist before anything is inserted, and the
  // lines before the labels, which take their addresses. The first line inserted is also the one
  // that starts with the focus.
  TDialog dialog{TRect{100, 100, 500, 300}, "Labels"};
  TInputLine& first = dialog.Insert(std::make_unique<TInputLine>(TRect{100, 10, 200, 26}, 10));
  TInputLine& second = dialog.Insert(std::make_unique<TInputLine>(TRect{100, 40, 200, 56}, 10));
  TLabel& firstLabel = dialog.Insert(std::make_unique<TLabel>(TRect{10, 10, 90, 26}, "~F~irst", &first));
  TLabel& secondLabel = dialog.Insert(std::make_unique<TLabel>(TRect{10, 40, 90, 56}, "Second", &second));
};

}  // namespace

TEST(Label, DrawnHighlightedWhileItsControlHasTheFocus) {
  TTwoLabels d;
  std::uint8_t firstBefore = 0, secondBefore = 0, firstAfter = 0, secondAfter = 0, hotPixelColor = 0;
  TToolkitHarness h(TUiScript()
                        .Check([&](const TUiScreen& s) {
                          // The run reads "First" without the tildes. In a lambda the assertion
                          // leaves just this check, before the null pointer would be used.
                          ASSERT_NE(FindRun(s, "First"), nullptr);
                          firstBefore = FindRun(s, "First")->Color;
                          secondBefore = FindRun(s, "Second")->Color;
                          // The hot letter F: some pixel of its cell is red.
                          const TPoint cell = ClientToScreen(d.dialog, {10, 10});
                          // Scans the whole 8 x 16 cell, so the test does not depend on which
                          // pixels the font sets.
                          for (int y = 0; y < 16; ++y)
                            for (int x = 0; x < 8; ++x)
                              if (s.Buffer().At(cell.X + x, cell.Y + y) == clRed) hotPixelColor = clRed;
                        })
                        .Key(kbTab)
                        .Check([&](const TUiScreen& s) {
                          firstAfter = FindRun(s, "First")->Color;
                          secondAfter = FindRun(s, "Second")->Color;
                        })
                        .Key(kbEsc));
  h.Exec(d.dialog);
  // Blue marks the label whose control has the focus, black the other; Tab has to swap them
  // without the labels being touched.
  EXPECT_EQ(firstBefore, clBlue);
  EXPECT_EQ(secondBefore, clBlack);
  EXPECT_EQ(firstAfter, clBlack);
  EXPECT_EQ(secondAfter, clBlue);
  EXPECT_EQ(hotPixelColor, clRed);
}

TEST(Label, ClickFocusesItsControl) {
  TTwoLabels d;
  // The point lies on the second label, left of its line, which starts at x 100. The focus was on
  // the first line, so the z shows that the click moved it.
  TToolkitHarness h(TUiScript().Click(ClientToScreen(d.dialog, {20, 45})).Char('z').Key(kbEsc));
  h.Exec(d.dialog);
  EXPECT_TRUE(d.second.GetState(sfFocused));
  EXPECT_EQ(d.second.Text(), "z");
  EXPECT_EQ(d.first.Text(), "");
}

TEST(Label, CentredTextAndReadback) {
  TDialog dialog(TRect{100, 100, 500, 300}, "Labels");
  // Linked to no control: a label may stand alone as plain text.
  auto& label = dialog.Insert(std::make_unique<TLabel>(TRect{10, 10, 64, 23}, std::string("~О~твет"_cp), nullptr));
  label.SetCentered(true);
  TPoint where;
  TViewInfo info;
  TToolkitHarness h(TUiScript()
                        .Check([&](const TUiScreen& s) {
                          info = *FindView(s.Modal(), "label");
                          const TTextRun* run = FindRun(s, "Ответ"_cp);
                          ASSERT_NE(run, nullptr);
                          where = run->Where;
                        })
                        .Key(kbEsc));
  h.Exec(dialog);
  const TPoint origin = ClientToScreen(dialog, {10, 10});
  // 5 characters centred in a 54 x 13 label; the row is centred on the label too.
  EXPECT_EQ(where, (TPoint{origin.X + (54 - 40) / 2, origin.Y + (13 - 16) / 2}));
  EXPECT_EQ(info.Text, "Ответ"_cp);  // without the tildes
  EXPECT_EQ(info.Role, "label");
}

TEST(Label, ALeadingCentringMarkCentresIt) {
  const TLabel plain(TRect{0, 0, 200, 16}, std::string("Ответ"_cp), nullptr);
  // The mark is a literal of its own, joined to the converted text. It switches centring on and is
  // removed, so Text() returns the word alone.
  const TLabel marked(TRect{0, 0, 200, 16}, "\x03" + std::string("Ответ"_cp), nullptr);
  EXPECT_FALSE(plain.Centered());
  EXPECT_TRUE(marked.Centered());
  EXPECT_EQ(marked.Text(), "Ответ"_cp);
}

TEST(Label, ALabelLowerThanACellShowsItsLettersWhole) {
  // Labels as high as the rows their letters use: 13 pixels hold the
  // ascender of В and the descender of р.
  struct Case {
    const char* utf8;
    int height;
  };
  // The word "ру" has no tall letter, so 11 rows are enough for it; 16 is a full cell, for
  // comparison.
  for (const Case c : {Case{"Вопрос", 13}, Case{"Ответ", 13}, Case{"Вопрос", 16}, Case{"ру", 11}}) {
    TDialog dialog{TRect{100, 100, 300, 200}, "Labels"};
    dialog.Insert(
        std::make_unique<TLabel>(TRect{10, 10, 64, 10 + c.height}, std::string(cp866::FromUtf8(c.utf8)), nullptr));
    std::vector<std::string> lines, cut;
    TToolkitHarness h(TUiScript()
                          .Check([&](const TUiScreen& s) {
                            // TextLines gives the readable lines in UTF-8, which is why the
                            // original string is kept for the search. CutTextLines lists text that
                            // lost part of its letters.
                            lines = s.TextLines();
                            cut = s.CutTextLines();
                          })
                          .Key(kbEsc));
    h.Exec(dialog);
    // Both are needed: the word must be found as a line, and nothing may be listed as cut.
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.utf8), lines.end()) << c.utf8 << " " << c.height;
    EXPECT_TRUE(cut.empty()) << c.utf8 << " " << c.height;
  }
}
