// Fitting a picture into an area of the screen with its proportions kept.
// A picture smaller than the area is enlarged only by a whole factor, each
// pixel becoming a square block, so it never blurs; a larger one is reduced
// to fit, each pixel of the result the mean of the pixels it covers.
#pragma once

#include "picture/picture_image.h"

namespace picture {

struct TFit {
  int Width = 0;
  int Height = 0;
  // The picture is shown smaller than it is: it can be opened whole.
  bool Reduced = false;
};

// The size a `width` x `height` picture is shown at in an area of
// `areaWidth` x `areaHeight`; none (0 x 0) when either is empty.
TFit FitInto(int width, int height, int areaWidth, int areaHeight);

// `image` at `width` x `height` (as FitInto gives it): whole blocks when
// enlarged by a whole factor, means when reduced.
TImage Resized(const TImage& image, int width, int height);

}  // namespace picture
