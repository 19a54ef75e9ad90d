// Picture files for tests, written with libpng and libjpeg directly (not
// with the program's decoder): a PNG or JPEG of a given size whose pixels a
// function gives, 0x00RRGGBB (PNG also with alpha in the top byte).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace test_pictures {

using TPixelOf = std::function<std::uint32_t(int x, int y)>;

// RGB, or RGBA when `withAlpha` (the top byte of each pixel: 0xFF opaque).
std::string PngBytes(int width, int height, const TPixelOf& pixel, bool withAlpha = false);
// Baseline, or progressive; 4:4:4 chroma at the quality given.
std::string JpegBytes(int width, int height, const TPixelOf& pixel, int quality = 95, bool progressive = false);

// Two colours in blocks of `block` pixels.
TPixelOf Checker(std::uint32_t first, std::uint32_t second, int block);

}  // namespace test_pictures
