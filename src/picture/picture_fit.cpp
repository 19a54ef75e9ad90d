/*
 * Works out the size a picture takes in an area and resamples it to that size. FitInto gives the
 * numbers; Resized picks the method: a copy at the same size, repeated pixels when neither side
 * shrinks, averaging otherwise. Scaling one length by another multiplies in 64 bits before
 * dividing, so the product does not overflow an int.
 */
#include "picture/picture_fit.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace picture {
namespace {

// Whole blocks of `factor` x `factor` pixels, cut to `width` x `height`.
TImage Enlarged(const TImage& image, int width, int height) {
  TImage result{width, height,
                std::vector<std::uint32_t>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height))};
  for (int y = 0; y < height; ++y) {
    // Truncation maps each result row back to its source: for 2 rows enlarged to 6, rows 0 to 2
    // take row 0 and rows 3 to 5 take row 1.
    const int sourceY = static_cast<int>(static_cast<std::int64_t>(y) * image.Height / height);
    std::uint32_t* row = result.Pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    for (int x = 0; x < width; ++x)
      row[x] = image.At(static_cast<int>(static_cast<std::int64_t>(x) * image.Width / width), sourceY);
  }
  return result;
}

// Each pixel of the result the mean of the source pixels whose top-left
// corner falls into it.
TImage Reduced(const TImage& image, int width, int height) {
  const auto w = static_cast<std::size_t>(width);
  std::vector<std::uint64_t> sums(w * 3 * static_cast<std::size_t>(height), 0);
  std::vector<std::uint32_t> counts(w * static_cast<std::size_t>(height), 0);
  std::vector<int> columnOf(static_cast<std::size_t>(image.Width));
  // The column mapping is the same for every row, so it is worked out once: 5 columns reduced to 2
  // go to 0, 0, 0, 1, 1.
  for (int x = 0; x < image.Width; ++x)
    columnOf[static_cast<std::size_t>(x)] = static_cast<int>(static_cast<std::int64_t>(x) * width / image.Width);
  for (int y = 0; y < image.Height; ++y) {
    const auto target = static_cast<std::size_t>(static_cast<std::int64_t>(y) * height / image.Height) * w;
    const std::uint32_t* source =
        image.Pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.Width);
    for (int x = 0; x < image.Width; ++x) {
      const std::size_t at = target + static_cast<std::size_t>(columnOf[static_cast<std::size_t>(x)]);
      const std::uint32_t pixel = source[x];
      sums[at * 3] += pixel >> 16 & 0xFF;
      sums[at * 3 + 1] += pixel >> 8 & 0xFF;
      sums[at * 3 + 2] += pixel & 0xFF;
      ++counts[at];
    }
  }
  TImage result{width, height, std::vector<std::uint32_t>(counts.size())};
  for (std::size_t i = 0; i < counts.size(); ++i) {
    // A result pixel that no source pixel falls into, possible when one side grows while the other
    // shrinks, must not divide by zero.
    const std::uint64_t n = std::max<std::uint32_t>(counts[i], 1);
    const auto mean = [&](std::size_t channel) {
      // Adding half the count rounds to the nearest: 10 and 11 sum to 21, and (21 + 1) / 2 gives
      // 11.
      return static_cast<std::uint32_t>((sums[i * 3 + channel] + n / 2) / n);
    };
    result.Pixels[i] = mean(0) << 16 | mean(1) << 8 | mean(2);
  }
  return result;
}

}  // namespace

TFit FitInto(int width, int height, int areaWidth, int areaHeight) {
  if (width <= 0 || height <= 0 || areaWidth <= 0 || areaHeight <= 0) return {};
  if (width <= areaWidth && height <= areaHeight) {
    // The smaller whole factor keeps both sides inside: 100 x 50 in 350 x 120 allows 3 and 2, so
    // it becomes 200 x 100.
    const int factor = std::min(areaWidth / width, areaHeight / height);
    return {width * factor, height * factor, false};
  }
  // The side that fills its room decides; the other follows, at least 1.
  const bool byWidth = static_cast<std::int64_t>(width) * areaHeight >= static_cast<std::int64_t>(height) * areaWidth;
  // For 400 x 300 in 200 x 200, 80000 >= 60000, so the width fills its room and the height becomes
  // 300 * 200 / 400 = 150.
  if (byWidth)
    return {areaWidth, std::max(1, static_cast<int>(static_cast<std::int64_t>(height) * areaWidth / width)), true};
  return {std::max(1, static_cast<int>(static_cast<std::int64_t>(width) * areaHeight / height)), areaHeight, true};
}

TImage Resized(const TImage& image, int width, int height) {
  if (image.Empty() || width <= 0 || height <= 0) return {};
  if (width == image.Width && height == image.Height) return image;
  if (width >= image.Width && height >= image.Height) return Enlarged(image, width, height);
  return Reduced(image, width, height);
}

}  // namespace picture
