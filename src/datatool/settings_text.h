// How `zunta-data settings` shows the settings of a test (cp866 lines): each
// setting with its meaning in words, the side file they come from, and how
// many items the test holds, so that a pool can be read against them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/side/test_side_file.h"

namespace datatool {

struct TTestCounts {
  std::uint32_t Items = 0;
  std::uint32_t Answerable = 0;
};

// For a usable read: what is stored, or the defaults when there is no file.
std::vector<std::string> SettingsLines(std::uint8_t test, const side::TSideFileRead& read, const TTestCounts& counts);

}  // namespace datatool
