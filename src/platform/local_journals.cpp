/*
 * Maps a data folder to its own journal folder under the account's state directory: the folder's
 * path is resolved to one canonical form, hashed, and the hash used as the folder name.
 */
#include "platform/local_journals.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace platform {
namespace {

std::string HashOf(const std::string& text) {
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a, 64 bits
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  // Sixteen digits and the closing null; the zero padding keeps all names the same length.
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
  return digits;
}

std::optional<std::filesystem::path> StateHome() {
  const char* state = std::getenv("XDG_STATE_HOME");
  // A relative value is passed over, so the result does not hang on the current directory.
  if (state && *state == '/') return std::filesystem::path(state);
  const char* home = std::getenv("HOME");
  if (home && *home == '/') return std::filesystem::path(home) / ".local" / "state";
  return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> LocalJournalFolder(const std::filesystem::path& dataFolder) {
  const std::optional<std::filesystem::path> state = StateHome();
  if (!state) return std::nullopt;
  std::error_code ec;
  // Different spellings of one folder, relative or through links, must hash alike, or its journals
  // would be split.
  const std::filesystem::path full = std::filesystem::weakly_canonical(std::filesystem::absolute(dataFolder, ec), ec);
  if (ec) return std::nullopt;
  const std::filesystem::path folder = *state / "zunta" / "journals" / HashOf(full.string());
  std::filesystem::create_directories(folder, ec);
  if (ec || !std::filesystem::is_directory(folder, ec)) return std::nullopt;
  ::chmod(folder.c_str(), 0700);
  return folder;
}

}  // namespace platform
