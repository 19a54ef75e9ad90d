/*
 * Writes a part of the screen through libpng, as a picture with 16 palette colours or, when a
 * true-colour pixel lies in that part, as RGB. The format is settled by one scan before the header
 * goes out, because it holds for every row.
 */
#include "toolkit/headless/png_writer.h"

#include <png.h>

#include <cstddef>
#include <cstdio>
#include <vector>

#include "toolkit/colors.h"

bool WritePng(const TScreenBuffer& screen, const std::filesystem::path& file) {
  return WritePng(screen, TRect{0, 0, kScreenWidth, kScreenHeight}, file);
}

namespace {

// Whether a pixel of `area` shows a true colour, so the picture needs more
// than the 16 palette colours.
bool HoldsTrueColors(const TScreenBuffer& screen, const TRect& area) {
  if (!screen.HasTrueColors()) return false;
  for (int y = area.A.Y; y < area.B.Y; ++y)
    for (int x = area.A.X; x < area.B.X; ++x)
      if (screen.At(x, y) == kTrueColorPixel) return true;
  return false;
}

}  // namespace

bool WritePng(const TScreenBuffer& screen, const TRect& wanted, const std::filesystem::path& file) {
  // Cutting to the screen keeps the pixel offsets below inside the buffer.
  const TRect area = wanted.Intersected({0, 0, kScreenWidth, kScreenHeight});
  if (area.Empty()) return false;
  const bool trueColors = HoldsTrueColors(screen, area);
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // Built before setjmp, because a jump out of libpng runs no destructors for objects created
  // after it.
  std::vector<png_byte> rgbRow(trueColors ? static_cast<std::size_t>(area.Width()) * 3 : 0);
  bool ok = false;
  // An error inside libpng jumps back here with a nonzero result and skips the block; `ok` is set
  // after the last call in it, so it is then still false.
  if (png && info && !setjmp(png_jmpbuf(png))) {
    png_init_io(png, out);
    png_set_IHDR(png, info, static_cast<png_uint_32>(area.Width()), static_cast<png_uint_32>(area.Height()), 8,
                 trueColors ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[16];
    for (std::size_t i = 0; i < 16; ++i) palette[i] = {kVgaColors[i].R, kVgaColors[i].G, kVgaColors[i].B};
    if (!trueColors) png_set_PLTE(png, info, palette, 16);
    png_write_info(png, info);
    for (int y = area.A.Y; y < area.B.Y; ++y) {
      if (!trueColors) {
        // Pixels are palette indices here, so the row is written straight from the buffer.
        png_write_row(png, const_cast<png_bytep>(screen.AllPixels().data() + y * kScreenWidth + area.A.X));
        continue;
      }
      for (int x = area.A.X; x < area.B.X; ++x) {
        const std::uint32_t color = screen.ShownColor(x, y);
        // Three bytes a pixel, counted from the left edge of the area: with A.X = 10, x = 12
        // starts at byte 6.
        png_byte* at = rgbRow.data() + static_cast<std::size_t>(x - area.A.X) * 3;
        at[0] = static_cast<png_byte>(color >> 16);
        at[1] = static_cast<png_byte>(color >> 8);
        at[2] = static_cast<png_byte>(color);
      }
      png_write_row(png, rgbRow.data());
    }
    png_write_end(png, nullptr);
    ok = true;
  }
  png_destroy_write_struct(&png, &info);
  // Closing comes first in the condition so that it happens after a failure too; it also flushes,
  // so a late write error makes the result false.
  return std::fclose(out) == 0 && ok;
}
