#include "toolkit/font.h"

#include <cstddef>

extern const std::uint8_t kFontData[];

const std::uint8_t* GlyphRows(std::uint8_t code) {
  // The build refuses a font file of any other size than 256 x 16 bytes.
  return kFontData + static_cast<std::size_t>(code) * 16;
}
