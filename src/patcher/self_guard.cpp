#include "patcher/self_guard.h"

#include "patcher/upper_str.h"

namespace patcher {

std::string_view NameAndExtension(std::string_view path) {
  const auto lastSeparator = path.find_last_of("/\\");
  return lastSeparator == std::string_view::npos ? path : path.substr(lastSeparator + 1);
}

bool NamesOwnExecutable(std::string_view parameter, std::string_view ownExecutablePath) {
  return UpperStr(NameAndExtension(parameter)) == UpperStr(NameAndExtension(ownExecutablePath));
}

}  // namespace patcher
