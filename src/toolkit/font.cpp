#include "toolkit/font.h"

#include <cstddef>

extern const std::uint8_t kFontData[];
extern const std::size_t kFontDataSize;

const std::uint8_t* GlyphRows(std::uint8_t code) {
  static_assert(sizeof(std::uint8_t) == 1);
  return kFontData + static_cast<std::size_t>(code) * 16;
}
