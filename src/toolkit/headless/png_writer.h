// Writes the screen buffer as a PNG picture in the VGA colours.
#pragma once

#include <filesystem>

#include "toolkit/geometry.h"
#include "toolkit/screen_buffer.h"

bool WritePng(const TScreenBuffer& screen, const std::filesystem::path& file);
// Writes only the pixels of `area` (cut to the screen); false for an empty area.
bool WritePng(const TScreenBuffer& screen, const TRect& area, const std::filesystem::path& file);
