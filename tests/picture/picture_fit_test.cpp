/*
 * Checks the two steps of showing a picture in an area: FitInto picks the size and says whether it
 * is a reduction, and Resized makes the pixels of a given size. Enlarging repeats pixels by a
 * whole factor and reducing averages them, so the expected results can be worked out by hand.
 */
#include "picture/picture_fit.h"

#include <gtest/gtest.h>

namespace {

using picture::FitInto;
using picture::Resized;
using picture::TImage;

TEST(PictureFit, KeepsProportionsAndEnlargesOnlyByWholeFactors) {
  struct TCase {
    int Width, Height, AreaWidth, AreaHeight;
    picture::TFit Fit;
  };
  // Reduced sizes are rounded down: 1920 x 1080 in a width of 300 gives 1080 * 300 / 1920 =
  // 168.75, hence 168. For 100 x 400 the height is the tighter side, 200 / 400, so the width
  // becomes 50. A zero side of the picture or of the area gives 0 x 0 and no reduction.
  for (const TCase& c : {
           TCase{10, 5, 100, 100, {100, 50, false}},  // ten times
           TCase{10, 5, 25, 100, {20, 10, false}},    // twice: 2.5 is not whole
           TCase{30, 20, 30, 20, {30, 20, false}},    // as it is
           TCase{31, 20, 30, 20, {30, 19, true}},     // a pixel too wide: reduced
           TCase{1920, 1080, 300, 200, {300, 168, true}},
           TCase{100, 400, 300, 200, {50, 200, true}},
           TCase{5000, 1, 100, 100, {100, 1, true}},  // never thinner than a pixel
           TCase{0, 10, 100, 100, {0, 0, false}},
           TCase{10, 10, 0, 100, {0, 0, false}},
       }) {
    const picture::TFit fit = FitInto(c.Width, c.Height, c.AreaWidth, c.AreaHeight);
    EXPECT_EQ(fit.Width, c.Fit.Width) << c.Width << "x" << c.Height << " in " << c.AreaWidth << "x" << c.AreaHeight;
    EXPECT_EQ(fit.Height, c.Fit.Height) << c.Width << "x" << c.Height << " in " << c.AreaWidth << "x" << c.AreaHeight;
    EXPECT_EQ(fit.Reduced, c.Fit.Reduced) << c.Width << "x" << c.Height;
  }
}

// Row by row from the top: black, white, then red, green.
TImage TwoByTwo() { return {2, 2, {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00}}; }

TEST(PictureFit, EnlargingMakesSharpBlocks) {
  const TImage big = Resized(TwoByTwo(), 6, 6);
  ASSERT_EQ(big.Width, 6);
  ASSERT_EQ(big.Pixels.size(), 36u);
  // Each source pixel becomes a 3 x 3 block, so x / 3 and y / 3 lead back to it; a blended edge
  // would fail.
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(big.At(x, y), TwoByTwo().At(x / 3, y / 3)) << x << "," << y;
}

TEST(PictureFit, ReducingTakesTheMeanOfThePixelsCovered) {
  // Four 2 x 2 blocks: black and white mixed, all red, half blue half black, white.
  const TImage image{4,
                     4,
                     {0x000000, 0xFFFFFF, 0xFF0000, 0xFF0000,  //
                      0xFFFFFF, 0x000000, 0xFF0000, 0xFF0000,  //
                      0x0000FF, 0x000000, 0xFFFFFF, 0xFFFFFF,  //
                      0x0000FF, 0x000000, 0xFFFFFF, 0xFFFFFF}};
  const TImage small = Resized(image, 2, 2);
  ASSERT_EQ(small.Width, 2);
  ASSERT_EQ(small.Height, 2);
  // Two black and two white pixels average 127.5 in each channel, and the half is rounded up to
  // 128, 0x80. The blue and black block below rounds the same way.
  EXPECT_EQ(small.At(0, 0), 0x808080u);
  EXPECT_EQ(small.At(1, 0), 0xFF0000u);
  EXPECT_EQ(small.At(0, 1), 0x000080u);
  EXPECT_EQ(small.At(1, 1), 0xFFFFFFu);
}

TEST(PictureFit, TheSameSizeIsTheSamePictureAndNothingGivesNothing) {
  EXPECT_EQ(Resized(TwoByTwo(), 2, 2).Pixels, TwoByTwo().Pixels);
  EXPECT_TRUE(Resized(TImage{}, 4, 4).Empty());
  EXPECT_TRUE(Resized(TwoByTwo(), 0, 4).Empty());
}

}  // namespace
