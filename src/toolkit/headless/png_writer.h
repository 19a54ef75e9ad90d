// Writes the screen buffer as a PNG picture in the VGA colours.
#pragma once

#include <filesystem>

#include "toolkit/screen_buffer.h"

bool WritePng(const TScreenBuffer& screen, const std::filesystem::path& file);
