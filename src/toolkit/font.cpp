/*
 * Looks up a glyph's rows in the font data and measures the box its set pixels fill. All 256 boxes
 * are measured on the first request and kept for later ones.
 */
#include "toolkit/font.h"

#include <array>
#include <cstddef>

extern const std::uint8_t kFontData[];

const std::uint8_t* GlyphRows(std::uint8_t code) {
  // The build refuses a font file of any other size than 256 x 16 bytes.
  return kFontData + static_cast<std::size_t>(code) * 16;
}

namespace {

TRect InkOf(std::uint8_t code) {
  const std::uint8_t* rows = GlyphRows(code);
  // Starts inside out, so the first set pixel replaces all four sides: one at (3, 5) gives (3,
  // 5)-(4, 6). Without any it stays empty.
  TRect ink{kCellWidth, kCellHeight, 0, 0};
  for (int y = 0; y < kCellHeight; ++y) {
    for (int x = 0; x < kCellWidth; ++x) {
      if (!(rows[y] & (0x80 >> x))) continue;
      ink = {std::min(ink.A.X, x), std::min(ink.A.Y, y), std::max(ink.B.X, x + 1), std::max(ink.B.Y, y + 1)};
    }
  }
  return ink.Empty() ? TRect{} : ink;
}

}  // namespace

TRect GlyphInk(std::uint8_t code) {
  static const std::array<TRect, 256> inks = [] {
    std::array<TRect, 256> all{};
    for (std::size_t c = 0; c < all.size(); ++c) all[c] = InkOf(static_cast<std::uint8_t>(c));
    return all;
  }();
  return inks[code];
}
