/*
 * Fills the screen with a third colour, draws the pattern through a clipped canvas and compares
 * every pixel with a colour worked out from the rule alone. The cases vary the parity of the
 * corners and sizes, and include areas that stick out of the clip, miss it or are empty.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/param_name.h"
#include "toolkit/canvas.h"
#include "toolkit/colors.h"
#include "toolkit/screen_buffer.h"

namespace {

// The checker pattern is drawn row by row; every pixel must still be what
// the pattern means: `second` where x + y (in screen pixels) is odd,
// `first` elsewhere, and nothing outside the area and the clip.
struct TPatternCase {
  std::string what;
  TRect clip;  // of the canvas, in screen pixels
  TRect area;  // in the canvas's local coordinates
};

// GoogleTest finds this by argument-dependent lookup and prints the description instead of the raw
// bytes of the parameter.
void PrintTo(const TPatternCase& c, std::ostream* os) { *os << c.what; }

class CanvasPatternTest : public testing::TestWithParam<TPatternCase> {};

TEST_P(CanvasPatternTest, EveryPixelFollowsTheChecker) {
  const TPatternCase& c = GetParam();
  // The background differs from both pattern colours, so a pixel missed inside the area shows up
  // as well as one painted outside it.
  constexpr std::uint8_t kUntouched = clRed, kFirst = clBlue, kSecond = clLightBlue;
  TScreenBuffer screen;
  TCanvas(screen).Fill({0, 0, kScreenWidth, kScreenHeight}, kUntouched);
  TCanvas canvas = TCanvas(screen).Sub(c.clip);
  canvas.Pattern(c.area, kFirst, kSecond);

  // In the case cut by the clip, the area moves by (101, 51) to {81, 31, 161, 121}, and the cut
  // leaves {101, 51, 161, 121}.
  const TRect painted = c.area.Moved(canvas.Origin()).Intersected(c.clip);
  int wrong = 0;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      const std::uint8_t expected = !painted.Contains({x, y}) ? kUntouched : ((x + y) & 1) ? kSecond : kFirst;
      // The count goes up for each wrong pixel, but only the first five are written out, so a
      // broken pattern does not flood the log.
      if (screen.At(x, y) != expected && ++wrong <= 5)
        ADD_FAILURE() << c.what << ": pixel (" << x << ", " << y << ") is " << int{screen.At(x, y)};
    }
  EXPECT_EQ(wrong, 0) << c.what;
}

// Right and bottom bounds are exclusive: {7, 9, 8, 10} is the single pixel (7, 9), whose even sum
// asks for the first colour, and {40, 40, 40, 80} has no width and paints nothing.
INSTANTIATE_TEST_SUITE_P(Cases, CanvasPatternTest,
                         testing::Values(TPatternCase{"whole screen", {0, 0, 640, 480}, {0, 0, 640, 480}},
                                         TPatternCase{"even corner", {0, 0, 640, 480}, {10, 20, 100, 60}},
                                         TPatternCase{"odd corner and odd size", {0, 0, 640, 480}, {11, 20, 102, 61}},
                                         TPatternCase{"one pixel", {0, 0, 640, 480}, {7, 9, 8, 10}},
                                         TPatternCase{"one column", {0, 0, 640, 480}, {639, 0, 640, 480}},
                                         TPatternCase{"canvas at an odd origin", {3, 5, 300, 200}, {0, 0, 50, 40}},
                                         TPatternCase{"cut by the clip", {101, 51, 201, 151}, {-20, -20, 60, 70}},
                                         TPatternCase{"larger than the screen", {0, 0, 640, 480}, {-5, -7, 700, 500}},
                                         TPatternCase{"outside the clip", {0, 0, 100, 100}, {150, 150, 200, 200}},
                                         TPatternCase{"empty", {0, 0, 640, 480}, {40, 40, 40, 80}}),
                         testing_support::NameFromWhat());

}  // namespace
