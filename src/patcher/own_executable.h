// Where the running program's executable lies.
#pragma once

#include <string>
#include <string_view>

namespace patcher {

// The path of the running executable as the system reports it
// (/proc/self/exe); `fallback` (the program name it was started with) when
// the system does not say.
std::string OwnExecutablePath(std::string_view fallback);

}  // namespace patcher
