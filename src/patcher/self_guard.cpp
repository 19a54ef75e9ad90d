#include "patcher/self_guard.h"

#include "patcher/upper_str.h"

namespace patcher {

std::string_view NameAndExtension(std::string_view path) {
  const auto lastSeparator = path.find_last_of("/\\");
  if (lastSeparator != std::string_view::npos) return path.substr(lastSeparator + 1);
  // A drive letter and a colon name the current folder of that drive.
  const bool driveRelative =
      path.size() >= 2 && path[1] == ':' && ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
  return driveRelative ? path.substr(2) : path;
}

bool NamesOwnExecutable(std::string_view parameter, std::string_view ownExecutablePath) {
  return UpperStr(NameAndExtension(parameter)) == UpperStr(NameAndExtension(ownExecutablePath));
}

}  // namespace patcher
