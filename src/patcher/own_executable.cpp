/*
 * Asks the system through the process's own link and takes the fallback when that fails or is
 * empty.
 */
#include "patcher/own_executable.h"

#include <filesystem>
#include <system_error>

namespace patcher {

std::string OwnExecutablePath(std::string_view fallback) {
  std::error_code error;
  const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || path.empty()) return std::string(fallback);
  return path.string();
}

}  // namespace patcher
