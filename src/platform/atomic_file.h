// Whole files written so that a reader sees either the old file or all of
// the new one, never a part: the content goes to a temporary file beside the
// target, ".NAME.DIGITS.tmp" (NAME the target's), which is flushed to the
// disk and renamed over the target; then the folder is flushed. Every
// rewrite of the program goes through here. An empty content is no special
// case: it replaces the target like any other.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The permission bits (owner, group, others) and the group of a file.
struct TFileAccess {
  std::uint32_t Mode = 0644;
  std::uint32_t Group = 0;
};

// What a replacement may replace, and the permissions of the new file.
struct TReplaceRules {
  // A link (replaced, never followed), FIFO or device in the target's place
  // is replaced too; otherwise only a plain file is, and the replacement
  // fails when anything else stands there. A folder is never replaced.
  bool ReplacesAnyEntry = false;
  // The new file takes the permission bits and, where this account may give
  // it, the group of the plain file it replaces.
  bool KeepsAccess = true;
  // The permission bits, less the umask, of a file that keeps none.
  std::uint32_t NewFileMode = 0644;
  // When set, the permission bits and group of the new file, whatever it
  // replaces.
  std::optional<TFileAccess> Access;
};

// Writes the new content to the open temporary file `fd`; false when that
// failed, with errno telling why.
using TContentWriter = std::function<bool(int fd)>;

// Puts a file holding what `writeContent` writes in place of `target`. False
// when that failed: `target` is then as it was, no temporary file is left,
// and `why`, when given, holds the reason (UTF-8, from the system).
bool ReplaceFileWith(const std::filesystem::path& target, const TContentWriter& writeContent,
                     const TReplaceRules& rules = {}, std::string* why = nullptr);

// The same for a file holding exactly `bytes`.
bool ReplaceFile(const std::filesystem::path& target, std::string_view bytes, const TReplaceRules& rules = {},
                 std::string* why = nullptr);

// A report file the user named: a link or device in its place is replaced
// (not followed), and a new file's permissions are those of the umask.
// `why` as for ReplaceFile.
bool ReplaceFileAtomically(const std::filesystem::path& target, std::string_view bytes, std::string* why = nullptr);

// Writes the bytes under a name not yet taken in the folder: stem + extension,
// else stem + "_2" + extension, and so on. Returns the path written; nothing,
// with no file left and `why` (when given) telling the reason, when that failed.
std::optional<std::filesystem::path> CreateFileAtomically(const std::filesystem::path& folder, const std::string& stem,
                                                          const std::string& extension, std::string_view bytes,
                                                          std::string* why = nullptr);

// Whether a file can be made in the folder (tried with a temporary one).
bool CanCreateFileIn(const std::filesystem::path& folder);

// The name of the file that a temporary file of a rewrite (".NAME.DIGITS.tmp")
// was to replace, or nothing when `entry` is no such name.
std::optional<std::string_view> TemporaryFileTarget(std::string_view entry);

// Writes all of `bytes` to `fd`, going on after interruptions; false when the
// system refuses or takes nothing, with errno telling why.
bool WriteFully(int fd, std::string_view bytes);

// Makes the folder's entries (a file created, renamed or removed) durable.
bool SyncFolder(const std::filesystem::path& folder);

}  // namespace platform
