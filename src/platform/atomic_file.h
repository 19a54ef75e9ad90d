// Whole files written so that a reader sees either nothing or all of it: the
// bytes go to a temporary file in the same folder, which is then renamed.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Puts the bytes in place of target (a symbolic link there is replaced, not
// followed).
bool ReplaceFileAtomically(const std::filesystem::path& target, std::string_view bytes);

// Writes the bytes under a name not yet taken in the folder: stem + extension,
// else stem + "_2" + extension, and so on. Returns the path written.
std::optional<std::filesystem::path> CreateFileAtomically(const std::filesystem::path& folder, const std::string& stem,
                                                          const std::string& extension, std::string_view bytes);

// Whether a file can be made in the folder (tried with a temporary one).
bool CanCreateFileIn(const std::filesystem::path& folder);

}  // namespace platform
