// The 8 x 16 bitmap font with all 256 cp866 glyphs, looked up by code.
#pragma once

#include <cstdint>

// 16 rows of one glyph, the leftmost pixel in the high bit.
const std::uint8_t* GlyphRows(std::uint8_t code);
