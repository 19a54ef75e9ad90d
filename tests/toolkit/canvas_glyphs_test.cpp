/*
 * Draws strings through a clipped canvas onto a screen filled with one colour, then works out each
 * pixel again from the font's rows and compares the two. The case list at the end supplies a clip,
 * a position and a text for each run, and the words that name it. The expected picture is computed
 * pixel by pixel without the drawing code, so a mistake in drawing whole glyph rows cannot hide in
 * it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/param_name.h"
#include "toolkit/canvas.h"
#include "toolkit/colors.h"
#include "toolkit/font.h"
#include "toolkit/screen_buffer.h"

namespace {

// Text is drawn a glyph row at a time; every pixel must still be what the
// font says: the ink colour where the glyph's bit is set and the cell lies
// inside the clip, the background untouched everywhere else.
struct TGlyphCase {
  std::string what;
  TRect clip;  // of the canvas, in screen pixels
  TPoint at;   // in the canvas's local coordinates
  std::string text;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TGlyphCase. Without it a failure would print the bytes of the struct.
void PrintTo(const TGlyphCase& c, std::ostream* os) { *os << c.what; }

class CanvasGlyphsTest : public testing::TestWithParam<TGlyphCase> {};

// Every code once, and the full block and the space among letters.
std::string AllCodes() {
  std::string text;
  // The counter is an int because an 8-bit one would wrap before 256 and the loop would not end.
  // Code 0 is kept as well, since += appends a zero char like any other.
  for (int code = 0; code < 256; ++code) text += static_cast<char>(code);
  return text;
}

TEST_P(CanvasGlyphsTest, EveryPixelFollowsTheFont) {
  const TGlyphCase& c = GetParam();
  constexpr std::uint8_t kUntouched = clBlue, kInk = clYellow;
  TScreenBuffer screen;
  TCanvas(screen).Fill({0, 0, kScreenWidth, kScreenHeight}, kUntouched);
  TCanvas canvas = TCanvas(screen).Sub(c.clip);
  canvas.Text(c.at, c.text, kInk);

  const TRect clip = c.clip.Intersected({0, 0, kScreenWidth, kScreenHeight});
  // Local coordinates start at the corner of the requested clip: a clip from x 21 with the text at
  // -3 puts the first glyph at 18, so three of its columns are cut off.
  const TPoint origin{c.at.X + c.clip.A.X, c.at.Y + c.clip.A.Y};
  const auto expected = [&](int x, int y) -> std::uint8_t {
    // x < origin.X has to be ruled out before the division below, which rounds towards zero: three
    // pixels left of the text would give index 0 and pick the first glyph.
    if (!clip.Contains({x, y}) || y < origin.Y || y >= origin.Y + kCellHeight || x < origin.X) return kUntouched;
    const auto index = static_cast<std::size_t>((x - origin.X) / kCellWidth);
    if (index >= c.text.size()) return kUntouched;
    // char may be signed, so without the cast 0xDB could become a negative code.
    const std::uint8_t bits = GlyphRows(static_cast<std::uint8_t>(c.text[index]))[y - origin.Y];
    // The leftmost pixel is the top bit: column 3 tests 0x80 >> 3 = 0x10.
    return (bits & (0x80 >> ((x - origin.X) % kCellWidth))) ? kInk : kUntouched;
  };
  // Counts each wrong pixel but reports the first five, so that a shifted glyph does not flood the
  // log.
  int wrong = 0;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      if (screen.At(x, y) != expected(x, y) && ++wrong <= 5)
        ADD_FAILURE() << c.what << ": pixel (" << x << ", " << y << ") is " << int{screen.At(x, y)};
  EXPECT_EQ(wrong, 0) << c.what;
}

const TRect kWholeScreen{0, 0, kScreenWidth, kScreenHeight};

INSTANTIATE_TEST_SUITE_P(
    Cases, CanvasGlyphsTest,
    testing::Values(TGlyphCase{"every code in rows", kWholeScreen, {0, 0}, AllCodes().substr(0, 80)},
                    TGlyphCase{"the upper half of the codes", kWholeScreen, {3, 101}, AllCodes().substr(128, 79)},
                    TGlyphCase{"one character", kWholeScreen, {17, 33}, "\xDB"},
                    TGlyphCase{"an even number of characters", kWholeScreen, {0, 464}, "\xDB\xB0 A\xB1"},
                    TGlyphCase{"cut on the left inside a cell",
                               {13, 0, 640, 480},
                               {0, 8},
                               "\xDB\xDB\xDB"
                               "abc"},
                    TGlyphCase{"cut on the right inside a cell", {0, 0, 45, 480}, {0, 8}, "\xDB\xDB\xDB\xDB\xDB\xDB"},
                    TGlyphCase{"cut on both sides", {21, 0, 52, 480}, {-3, 40}, "\xDB\xDBWM\xDB\xDB\xDB\xDB"},
                    TGlyphCase{"cut at the top and the bottom", {0, 105, 640, 112}, {1, 100}, "Xy\xDB\xB2g"},
                    TGlyphCase{"at the right edge of the screen", kWholeScreen, {624, 200}, "\xDB\xDB\xDB\xDB"},
                    TGlyphCase{"starting left of the screen", kWholeScreen, {-12, 300}, "\xDB\xDB\xDBQ"},
                    TGlyphCase{"clip narrower than a cell", {100, 0, 105, 480}, {97, 0}, "\xDB\xDB"},
                    TGlyphCase{"outside the clip", {0, 0, 100, 100}, {200, 200}, "\xDB"},
                    TGlyphCase{"below the screen", kWholeScreen, {0, 470}, "\xDB\xDB\xDB"}),
    testing_support::NameFromWhat());

}  // namespace
