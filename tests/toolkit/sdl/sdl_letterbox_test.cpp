/*
 * Checks the arithmetic that fits a 640 by 480 picture into a window and turns window pixels back
 * into picture pixels. FitPicture yields a whole scale factor and a rectangle; a factor of 0 marks
 * a picture shrunk below full size, and an empty rectangle means there is nothing to show. Tables
 * pin exact results, and a sweep over many window sizes checks the rules behind them. The mapping
 * tests take their rectangles from FitPicture, so an error in fitting shows up there too. The
 * scale of the first window is tested apart and depends on the desktop's size alone.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "toolkit/sdl/sdl_input_mapping.h"

// The factor is the smaller of width / 640 and height / 480, rounded down. For 1279x960 that is 1,
// which leaves 639 spare columns: 319 go to the left and 320 to the right.
TEST(SdlLetterbox, LargestWholeFactorCentredInBlackMargins) {
  struct TCase {
    int Width, Height;
    TLetterbox Expected;
  } cases[] = {
      {640, 480, {1, {0, 0, 640, 480}}},
      {1280, 960, {2, {0, 0, 1280, 960}}},
      {1920, 1440, {3, {0, 0, 1920, 1440}}},
      // One pixel short of the next factor.
      {1279, 960, {1, {319, 240, 959, 720}}},
      {1280, 959, {1, {320, 239, 960, 719}}},
      // Wide screens: margins left and right.
      {1920, 1080, {2, {320, 60, 1600, 1020}}},
      {1366, 768, {1, {363, 144, 1003, 624}}},
      {3840, 2160, {4, {640, 120, 3200, 2040}}},
      // Tall windows: margins above and below.
      {700, 1400, {1, {30, 460, 670, 940}}},
      {1300, 3000, {2, {10, 1020, 1290, 1980}}},
      // Odd margins: the extra pixel goes to the right or bottom.
      {641, 481, {1, {0, 0, 640, 480}}},
      {643, 483, {1, {1, 1, 641, 481}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FitPicture(c.Width, c.Height), c.Expected) << c.Width << "x" << c.Height;
  }
}

// Below full size the tighter axis decides and the other is rounded down. In 640x479 the height
// allows 479 * 4 / 3 = 638 columns, and half of the 2 left over puts the left edge at 1.
TEST(SdlLetterbox, SmallAreasShrinkKeepingTheAspect) {
  struct TCase {
    int Width, Height;
    TLetterbox Expected;
  } cases[] = {
      {320, 240, {0, {0, 0, 320, 240}}},
      {639, 480, {0, {0, 0, 639, 479}}},
      {640, 479, {0, {1, 0, 639, 479}}},
      {400, 600, {0, {0, 150, 400, 450}}},
      {800, 300, {0, {200, 0, 600, 300}}},
      {4, 3, {0, {0, 0, 4, 3}}},
      // Too small to show anything, and degenerate sizes.
      {1, 1, {}},
      {0, 480, {}},
      {640, 0, {}},
      {-5, 100, {}},
  };
  for (const auto& c : cases) {
    const TLetterbox got = FitPicture(c.Width, c.Height);
    EXPECT_EQ(got, c.Expected) << c.Width << "x" << c.Height;
    if (!got.Picture.Empty()) {
      // The picture keeps its 4:3 shape to within a pixel of rounding.
      const int height = got.Picture.Width() * 3 / 4;
      EXPECT_NEAR(got.Picture.Height(), height, 1) << c.Width << "x" << c.Height;
    }
  }
}

// Both steps are odd, so the sweep meets even and odd sizes on each axis.
TEST(SdlLetterbox, EveryWindowSizeKeepsTheAspectAndFits) {
  for (int width = 1; width <= 2000; width += 37) {
    for (int height = 1; height <= 1600; height += 29) {
      const TLetterbox box = FitPicture(width, height);
      if (box.Picture.Empty()) continue;
      const TRect& p = box.Picture;
      ASSERT_GE(p.A.X, 0);
      ASSERT_GE(p.A.Y, 0);
      ASSERT_LE(p.B.X, width);
      ASSERT_LE(p.B.Y, height);
      // Centred: the margins on opposite sides differ by at most one pixel.
      ASSERT_LE(std::abs(p.A.X - (width - p.B.X)), 1) << width << "x" << height;
      ASSERT_LE(std::abs(p.A.Y - (height - p.B.Y)), 1) << width << "x" << height;
      // Touches the window on at least one axis, unless whole factors leave room.
      if (box.Scale > 0) {
        ASSERT_EQ(p.Width(), 640 * box.Scale);
        ASSERT_EQ(p.Height(), 480 * box.Scale);
        // The factor must be the largest possible: one more would overrun at least one axis.
        ASSERT_TRUE(width < 640 * (box.Scale + 1) || height < 480 * (box.Scale + 1));
      } else {
        ASSERT_TRUE(p.Width() == width || p.Height() == height);
        // Whole pixels rarely give an exact 4:3, hence the tolerance: 639x479 compares 1917 with
        // 1916.
        ASSERT_LE(std::abs(p.Width() * 3 - p.Height() * 4), 4) << width << "x" << height;
      }
    }
  }
}

// The picture's corner is subtracted before dividing by the factor: (1599 - 320) / 2 = 639. The
// right and bottom edges are exclusive, so x = 1600 already belongs to the margin. In the halved
// picture column 319 becomes 638.
TEST(SdlLetterbox, WindowPixelsMapBackToScreenPixels) {
  const TLetterbox wide = FitPicture(1920, 1080);  // factor 2 at (320, 60)
  const TLetterbox exact = FitPicture(640, 480);   // factor 1, no margins
  const TLetterbox small = FitPicture(320, 240);   // shrunk by half
  struct TCase {
    const char* Name;
    const TLetterbox& Box;
    TPoint Window;
    std::optional<TPoint> Expected;
  } cases[] = {
      {"top-left pixel", wide, {320, 60}, TPoint{0, 0}},
      {"both pixels of a doubled pixel", wide, {321, 61}, TPoint{0, 0}},
      {"next pixel", wide, {322, 62}, TPoint{1, 1}},
      {"bottom-right pixel", wide, {1599, 1019}, TPoint{639, 479}},
      {"middle", wide, {960, 540}, TPoint{320, 240}},
      {"left margin", wide, {319, 500}, std::nullopt},
      {"right margin", wide, {1600, 500}, std::nullopt},
      {"top margin", wide, {900, 59}, std::nullopt},
      {"bottom margin", wide, {900, 1020}, std::nullopt},
      {"off the window", wide, {-10, -10}, std::nullopt},
      {"one to one", exact, {123, 456}, TPoint{123, 456}},
      {"one to one corner", exact, {639, 479}, TPoint{639, 479}},
      {"outside one to one", exact, {640, 100}, std::nullopt},
      {"shrunk", small, {160, 120}, TPoint{320, 240}},
      {"shrunk corner", small, {319, 239}, TPoint{638, 478}},
  };
  for (const auto& c : cases) {
    const auto got = AreaToScreen(c.Window, c.Box);
    // A mismatch ends the test here, so below this line both optionals hold a value or neither
    // does.
    ASSERT_EQ(got.has_value(), c.Expected.has_value()) << c.Name;
    if (got) {
      EXPECT_EQ(*got, *c.Expected) << c.Name;
    }
  }
}

// Each axis is clamped by itself: (100, 540) lies left of the picture, so x becomes 0, while y
// still maps to (540 - 60) / 2 = 240.
TEST(SdlLetterbox, ClampedMappingPinsToTheNearestEdge) {
  const TLetterbox wide = FitPicture(1920, 1080);
  struct TCase {
    TPoint Window, Expected;
  } cases[] = {
      {{0, 0}, {0, 0}},          {{5000, 5000}, {639, 479}}, {{100, 540}, {0, 240}},
      {{960, 1079}, {320, 479}}, {{-300, 700}, {0, 320}},    {{960, 540}, {320, 240}},
  };
  for (const auto& c : cases) EXPECT_EQ(AreaToScreenClamped(c.Window, wide), c.Expected);
  // An empty picture has no edge to pin to, and the result is the origin.
  EXPECT_EQ(AreaToScreenClamped({10, 10}, FitPicture(0, 0)), (TPoint{0, 0}));
}

// A desktop exactly as wide or as high as the scaled picture is not enough: 1280x1024 gives 1
// although 1280x960 would fit in it, and 2560x1440 gives 2 although 1920x1440 would.
TEST(SdlLetterbox, FirstWindowIsTheLargestWholeFactorTheDesktopAllows) {
  struct TCase {
    int Width, Height, Scale;
  } cases[] = {
      {800, 600, 1},
      {1024, 768, 1},
      {1280, 1024, 1},
      {1366, 768, 1},
      {1920, 1080, 2},
      {1600, 1200, 2},
      {1920, 1200, 2},
      {2560, 1440, 2},
      {2560, 1600, 3},
      {3840, 2160, 4},
      // A desktop smaller than the picture still gets the picture's size.
      {640, 480, 1},
      {320, 200, 1},
      {0, 0, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(InitialWindowScale(c.Width, c.Height), c.Scale) << c.Width << "x" << c.Height;
  }
}
