/*
 * Writes content to a temporary file beside its destination and moves it into place by name.
 * Replacing and creating share WriteTemporary, which creates, fills, flushes and closes the file,
 * and differ in the last step: a rename over the target, or a rename that refuses a taken name.
 * Failures travel through errno, so the reason is read before any cleanup call can overwrite it.
 */
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

namespace platform {
namespace {

constexpr int kMostNamesTried = 1000;

void Tell(std::string* why, std::string reason) {
  if (why) *why = std::move(reason);
}

std::string SystemReason() { return std::strerror(errno); }

std::filesystem::path FolderOf(const std::filesystem::path& target) {
  const std::filesystem::path folder = target.parent_path();
  // A bare name such as "marks.txt" has an empty parent path, which cannot be opened as a folder,
  // so the current folder stands in.
  return folder.empty() ? "." : folder;
}

// A new file ".BASE.DIGITS.tmp" in the folder, open for writing, made with
// `mode` less the umask; -1 when none could be made.
int CreateTemporary(const std::filesystem::path& folder, std::string_view base, std::uint32_t mode,
                    std::filesystem::path& name) {
  std::random_device entropy;
  for (int attempt = 0; attempt < kMostNamesTried; ++attempt) {
    name = folder / ("." + std::string(base) + "." + std::to_string(entropy()) + ".tmp");
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    // Only a taken name is worth another draw; success and every other error end the loop at once.
    // O_EXCL makes the open fail on an existing name rather than reuse that file. When all the
    // attempts are used up, errno is still EEXIST for the caller to report.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// A temporary file of `base` in the folder holding the content, with its
// permissions set, flushed to the disk: its path; nothing when that failed,
// and then it is gone again.
std::optional<std::filesystem::path> WriteTemporary(const std::filesystem::path& folder, std::string_view base,
                                                    const TContentWriter& writeContent, std::uint32_t newFileMode,
                                                    const std::optional<TFileAccess>& access, std::string* why) {
  std::filesystem::path name;
  // A file whose permissions are set afterwards is closed to others until then.
  const int fd = CreateTemporary(folder, base, access ? 0600 : newFileMode, name);
  if (fd < 0) {
    Tell(why, SystemReason());
    return std::nullopt;
  }
  bool written = true;
  if (access) {
    // Refused when this account is not in that group: the folder's group applies then.
    [[maybe_unused]] const int groupKept = ::fchown(fd, static_cast<uid_t>(-1), static_cast<gid_t>(access->Group));
    written = ::fchmod(fd, static_cast<mode_t>(access->Mode & 0777)) == 0;
  }
  // The order matters: no content is written unless the permissions were set, and the flush
  // follows the last byte.
  written = written && writeContent(fd) && ::fsync(fd) == 0;
  if (!written) Tell(why, SystemReason());
  // The file is closed on success and failure alike. A close error counts only when nothing failed
  // earlier, so `why` keeps the first reason.
  if (::close(fd) != 0 && written) {
    written = false;
    Tell(why, SystemReason());
  }
  if (!written) {
    ::unlink(name.c_str());
    return std::nullopt;
  }
  return name;
}

// Renames unless the target exists; false with errno EEXIST when it does.
bool RenameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without that kind of rename: a hard link fails the same way.
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  ::unlink(from.c_str());
  return true;
}

TContentWriter BytesWriter(std::string_view bytes) {
  // The writer holds a view, not a copy, so it must run while the bytes are still alive.
  return [bytes](int fd) { return WriteFully(fd, bytes); };
}

}  // namespace

bool SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

bool WriteFully(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // One call may take only part of the bytes: if it takes 4 of 10, the next round offers the
    // remaining 6. An interrupted call has written nothing and is repeated.
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;  // no progress: never wait for it
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool ReplaceFileWith(const std::filesystem::path& target, const TContentWriter& writeContent,
                     const TReplaceRules& rules, std::string* why) {
  struct stat old {};
  // lstat looks at the entry itself, so a link counts as a link and not as the file it points to.
  const bool replacing = ::lstat(target.c_str(), &old) == 0;
  const bool plainFile = replacing && S_ISREG(old.st_mode);
  if (replacing && (S_ISDIR(old.st_mode) || (!plainFile && !rules.ReplacesAnyEntry))) {
    Tell(why, "not a regular file");
    return false;
  }
  // Explicit permissions win over those of the old file. If neither applies, `access` stays empty
  // and the new file is created with NewFileMode less the umask.
  std::optional<TFileAccess> access = rules.Access;
  if (!access && rules.KeepsAccess && plainFile) access = TFileAccess{old.st_mode & 0777u, old.st_gid};
  const std::filesystem::path folder = FolderOf(target);
  const auto temporary =
      WriteTemporary(folder, target.filename().string(), writeContent, rules.NewFileMode, access, why);
  if (!temporary) return false;
  if (::rename(temporary->c_str(), target.c_str()) != 0) {
    // The reason is saved before the unlink, which may change errno.
    Tell(why, SystemReason());
    ::unlink(temporary->c_str());
    return false;
  }
  SyncFolder(folder);
  return true;
}

bool ReplaceFile(const std::filesystem::path& target, std::string_view bytes, const TReplaceRules& rules,
                 std::string* why) {
  return ReplaceFileWith(target, BytesWriter(bytes), rules, why);
}

bool ReplaceFileAtomically(const std::filesystem::path& target, std::string_view bytes, std::string* why) {
  TReplaceRules rules;
  rules.ReplacesAnyEntry = true;
  // With no access to keep, WriteTemporary skips fchmod, which would ignore the umask. The mode
  // 0666 then goes through open alone: a umask of 022 gives 0644.
  rules.KeepsAccess = false;
  rules.NewFileMode = 0666;
  return ReplaceFile(target, bytes, rules, why);
}

std::optional<std::filesystem::path> CreateFileAtomically(const std::filesystem::path& folder, const std::string& stem,
                                                          const std::string& extension, std::string_view bytes,
                                                          std::string* why) {
  const auto temporary = WriteTemporary(folder, stem + extension, BytesWriter(bytes), 0666, std::nullopt, why);
  if (!temporary) return std::nullopt;
  // The content is written once and only the name changes between rounds: for "report" and ".txt"
  // these are "report.txt", "report_2.txt", "report_3.txt".
  for (int n = 1; n <= kMostNamesTried; ++n) {
    const std::filesystem::path target =
        folder / (n == 1 ? stem + extension : stem + "_" + std::to_string(n) + extension);
    if (RenameWithoutReplacing(*temporary, target)) {
      SyncFolder(folder);
      return target;
    }
    // Another name helps only when this one was taken; any other error would come back for each
    // name.
    if (errno != EEXIST) break;
  }
  Tell(why, SystemReason());
  ::unlink(temporary->c_str());
  return std::nullopt;
}

bool CanCreateFileIn(const std::filesystem::path& folder) {
  std::filesystem::path name;
  // Creating a real file lets the system give the answer, so a read-only file system counts as
  // well as the folder's permissions.
  const int fd = CreateTemporary(folder, "zunta", 0600, name);
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(name.c_str());
  return true;
}

std::optional<std::string_view> TemporaryFileTarget(std::string_view entry) {
  constexpr std::string_view kSuffix = ".tmp";
  // ".NAME.DIGITS.tmp"
  if (entry.size() < 1 + 1 + 1 + 1 + kSuffix.size() || entry[0] != '.' || !entry.ends_with(kSuffix))
    return std::nullopt;
  // ".marks.dat.123.tmp" leaves "marks.dat.123"; the last dot splits it into "marks.dat" and
  // "123", so a target name may hold dots itself. The result is a view into `entry` and lives no
  // longer than its bytes.
  const std::string_view stem = entry.substr(1, entry.size() - 1 - kSuffix.size());
  const std::size_t dot = stem.rfind('.');
  // The empty digit part must be refused here, because the search for a non-digit below finds
  // nothing in an empty string and would let it pass.
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == stem.size()) return std::nullopt;
  if (stem.substr(dot + 1).find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  return stem.substr(0, dot);
}

}  // namespace platform
