// Capitalising a file name for display.
#pragma once

#include <string>
#include <string_view>

namespace patcher {

// A copy of `text` with the ASCII letters a to z turned into capitals; every
// other byte (cp866 letters included) is kept as it is.
std::string UpperStr(std::string_view text);

}  // namespace patcher
