/*
 * Checks the two sides of leaving out hidden drawing. Fills and patterns must skip the areas that
 * covers hold and paint the rest, which is compared pixel by pixel with a simple rule over the
 * rectangles. In return, a view that calls itself opaque must paint all of its bounds, because
 * nothing may have been drawn beneath it. Both parts first flood the screen with a marker colour,
 * so that a pixel left alone can be told from a painted one. Text is the exception and is drawn
 * under a cover too.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/param_name.h"
#include "toolkit/canvas.h"
#include "toolkit/colors.h"
#include "toolkit/desktop.h"
#include "toolkit/input_box.h"
#include "toolkit/input_line.h"
#include "toolkit/list_box.h"
#include "toolkit/memo.h"
#include "toolkit/memo_viewer.h"
#include "toolkit/screen_buffer.h"
#include "toolkit/status_line.h"
#include "toolkit/window.h"

namespace {

constexpr std::uint8_t kUntouched = clRed, kPaint = clGreen;

// Counts the pixels of the screen that differ from `expected`, reporting
// the first few.
int WrongPixels(const TScreenBuffer& screen, const std::function<std::uint8_t(int, int)>& expected,
                const std::string& what) {
  // `wrong` grows only at a pixel that differs, as && stops before it otherwise. The first five
  // are reported one by one; the rest are only counted, so a large error does not flood the log.
  int wrong = 0;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      if (screen.At(x, y) != expected(x, y) && ++wrong <= 5)
        ADD_FAILURE() << what << ": pixel (" << x << ", " << y << ") is " << int{screen.At(x, y)};
  return wrong;
}

// A fill and a pattern leave out what the covers hold and paint the rest of
// their area inside the clip.
struct TCoverCase {
  std::string what;
  TRect clip;                 // of the painting canvas, in screen pixels
  TRect area;                 // painted, in its local coordinates
  std::vector<TRect> covers;  // in screen pixels
};

// GoogleTest finds this by the argument's type and prints the case's name in place of its raw
// bytes.
void PrintTo(const TCoverCase& c, std::ostream* os) { *os << c.what; }

class CanvasCoverTest : public testing::TestWithParam<TCoverCase> {};

TEST_P(CanvasCoverTest, PaintsAllButTheCovers) {
  const TCoverCase& c = GetParam();
  // The fill and the pattern must leave out the same pixels, so each gets a fresh screen and the
  // same expectation.
  for (const bool pattern : {false, true}) {
    TScreenBuffer screen;
    TCanvas(screen).Fill({0, 0, kScreenWidth, kScreenHeight}, kUntouched);
    TCanvas whole(screen);
    // The covers are given to the outer canvas before the clipped one is made from it, so the test
    // also needs Sub to hand them on.
    for (const TRect& cover : c.covers) whole.Cover(TCanvas(screen).Sub(cover));
    TCanvas canvas = whole.Sub(c.clip);
    // Both pattern colours are the same, so each painted pixel has one expected value whatever the
    // pattern's shape.
    if (pattern)
      canvas.Pattern(c.area, kPaint, kPaint);
    else
      canvas.Fill(c.area, kPaint);
    // The area moves from local to screen coordinates and is then cut to the clip. With the clip
    // {30, 40, 330, 240} and its corner as origin, {-10, -10, 200, 150} becomes {20, 30, 230, 190}
    // and then {30, 40, 230, 190}.
    const TRect painted = c.area.Moved(canvas.Origin()).Intersected(c.clip);
    // Asks each pixel about each rectangle, without the canvas's own way of splitting an area, so
    // a mistake there cannot hide in the expectation.
    const auto expected = [&](int x, int y) {
      if (!painted.Contains({x, y})) return kUntouched;
      for (const TRect& cover : c.covers)
        if (cover.Contains({x, y})) return kUntouched;
      return kPaint;
    };
    EXPECT_EQ(WrongPixels(screen, expected, c.what), 0) << c.what << (pattern ? ", pattern" : ", fill");
  }
}

const TRect kWholeScreen{0, 0, kScreenWidth, kScreenHeight};

// Right and bottom edges are exclusive: covers ending at 320 and starting at 321 leave just column
// 320 to paint. Overlapping covers must not bring their shared part back. The last case gives
// eight covers to one canvas and still expects all of them to be left out.
INSTANTIATE_TEST_SUITE_P(
    Cases, CanvasCoverTest,
    testing::Values(
        TCoverCase{"no cover", kWholeScreen, {10, 10, 300, 200}, {}},
        TCoverCase{"a cover inside the area", kWholeScreen, {10, 10, 300, 200}, {{50, 60, 120, 90}}},
        TCoverCase{"a cover over an edge", kWholeScreen, {10, 10, 300, 200}, {{200, 150, 400, 300}}},
        TCoverCase{"a cover over the whole area", kWholeScreen, {10, 10, 300, 200}, {{0, 0, 640, 480}}},
        TCoverCase{"a cover beside the area", kWholeScreen, {10, 10, 300, 200}, {{400, 10, 500, 200}}},
        TCoverCase{
            "two overlapping covers", kWholeScreen, {0, 0, 640, 480}, {{100, 100, 300, 300}, {200, 200, 400, 400}}},
        TCoverCase{"a one-pixel column between covers",
                   kWholeScreen,
                   {0, 0, 640, 480},
                   {{0, 0, 320, 480}, {321, 0, 640, 480}}},
        TCoverCase{"covers handed on to a canvas inside",
                   {30, 40, 330, 240},
                   {-10, -10, 200, 150},
                   {{0, 0, 60, 480}, {100, 100, 150, 120}, {250, 0, 640, 480}}},
        TCoverCase{"a cover outside the inner canvas", {30, 40, 330, 240}, {0, 0, 300, 200}, {{400, 0, 500, 50}}},
        TCoverCase{"more covers than a canvas keeps",
                   kWholeScreen,
                   {0, 0, 640, 480},
                   {{0, 0, 10, 10},
                    {20, 0, 30, 10},
                    {40, 0, 50, 10},
                    {60, 0, 70, 10},
                    {80, 0, 90, 10},
                    {100, 0, 110, 10},
                    {120, 0, 130, 10},
                    {140, 0, 150, 10}}}),
    testing_support::NameFromWhat());

// Text is drawn inside a cover all the same: only fills and patterns rely
// on the view above painting over them.
TEST(CanvasCover, TextIsDrawnUnderACover) {
  TScreenBuffer screen;
  TCanvas(screen).Fill({0, 0, kScreenWidth, kScreenHeight}, kUntouched);
  TCanvas canvas(screen);
  canvas.Cover(TCanvas(screen).Sub({0, 0, 100, 100}));
  // 0xDB is the solid block of cp866, so the pixel four to the right and four down from its corner
  // has to be painted, though it lies within the cover. The text run must be recorded as well.
  canvas.Text({8, 16}, "\xDB", kPaint);
  EXPECT_EQ(screen.At(12, 20), kPaint);
  ASSERT_EQ(screen.TextRuns().size(), 1u);
  EXPECT_EQ(screen.TextRuns()[0].Text, "\xDB");
}

// Each view that calls itself opaque paints every pixel of its bounds, so
// nothing needs to be drawn under it.
struct TOpaqueCase {
  std::string what;
  // Makes the view inside the test: parameters have to be copyable, which a unique_ptr is not.
  std::function<std::unique_ptr<TView>(const TRect&)> make;
};

void PrintTo(const TOpaqueCase& c, std::ostream* os) { *os << c.what; }

class OpaqueViewTest : public testing::TestWithParam<TOpaqueCase> {};

TEST_P(OpaqueViewTest, PaintsEveryPixelOfItsBounds) {
  const TOpaqueCase& c = GetParam();
  // Placed in a window so its colours are the ones the user sees.
  TWindow window(TRect{0, 0, kScreenWidth, kScreenHeight}, "Owner", 0);
  // Away from the screen's corner, so a view that drew in screen coordinates instead of its own
  // would leave part of these 264 by 178 pixels unpainted.
  const TRect bounds{37, 41, 301, 219};
  // The window owns the view from here on and has to outlive this reference.
  TView& view = window.Insert(c.make(bounds));
  // A view that is not opaque promises nothing about its pixels, so the check ends here for it.
  ASSERT_TRUE(view.Opaque()) << c.what;
  constexpr std::uint8_t kNoColour = 0xEE;  // no palette maps to it
  TScreenBuffer screen;
  TCanvas(screen).Fill({0, 0, kScreenWidth, kScreenHeight}, kNoColour);
  // The view is drawn on its own, without the window behind it, so a gap shows the marker colour
  // and not the owner's background.
  TCanvas canvas = TCanvas(screen).Sub(bounds);
  view.Draw(canvas);
  // Each comparison adds 1 for a pixel that still has the marker colour.
  int unpainted = 0;
  for (int y = bounds.A.Y; y < bounds.B.Y; ++y)
    for (int x = bounds.A.X; x < bounds.B.X; ++x) unpainted += screen.At(x, y) == kNoColour;
  EXPECT_EQ(unpainted, 0) << c.what;
}

// Views that hold text or a list get a little of it, far less than fills their bounds: the space
// beside and below the content has to be painted too. A new view that reports itself opaque
// belongs in this list.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpaqueViewTest,
    testing::Values(
        TOpaqueCase{"window", [](const TRect& r) { return std::make_unique<TWindow>(r, "Window", wfClose); }},
        TOpaqueCase{"dialog", [](const TRect& r) { return std::make_unique<TDialog>(r, "Dialog"); }},
        TOpaqueCase{"desktop", [](const TRect& r) { return std::make_unique<TDesktop>(r); }},
        TOpaqueCase{"status line",
                    [](const TRect& r) {
                      return std::make_unique<TStatusLine>(r, std::vector<TStatusItem>{{"~F1~ Help", kbF1, cmHelp}});
                    }},
        TOpaqueCase{"input box", [](const TRect& r) { return std::make_unique<TInputBox>(r); }},
        TOpaqueCase{"input line",
                    [](const TRect& r) {
                      auto line = std::make_unique<TInputLine>(r, 40);
                      line->SetText("typed");
                      return line;
                    }},
        TOpaqueCase{"list box",
                    [](const TRect& r) {
                      auto list = std::make_unique<TListBox>(r);
                      list->SetList({"one", "two", "three"}, 1);
                      return list;
                    }},
        TOpaqueCase{"memo",
                    [](const TRect& r) {
                      auto memo = std::make_unique<TMemo>(r);
                      memo->SetText("first line\r\nsecond line");
                      return memo;
                    }},
        TOpaqueCase{"memo viewer",
                    [](const TRect& r) {
                      auto viewer = std::make_unique<TMemoViewer>(r);
                      viewer->SetText("shown text");
                      return viewer;
                    }}),
    testing_support::NameFromWhat());

}  // namespace
