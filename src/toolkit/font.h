// The 8 x 16 bitmap font with all 256 cp866 glyphs, looked up by code.
#pragma once

#include <cstdint>

#include "toolkit/geometry.h"

// 16 rows of one glyph, the leftmost pixel in the high bit.
const std::uint8_t* GlyphRows(std::uint8_t code);

// The smallest rectangle of the cell (0, 0)-(8, 16) that holds every set
// pixel of the glyph; empty for a glyph without any (the space).
TRect GlyphInk(std::uint8_t code);
