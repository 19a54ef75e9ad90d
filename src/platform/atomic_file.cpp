/*
 * Writes the bytes under a temporary name first and gives them their final name in one step, so
 * the final name never stands for half-written content. WriteTemporary is the shared first half;
 * replacing then renames over the target, while creating tries numbered names until one is free.
 * When that second half fails, the temporary file is unlinked.
 */
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>

namespace platform {
namespace {

constexpr int kMostNamesTried = 1000;

// A write may take only part of the bytes: if 4096 of 10000 are taken, the next call starts at
// offset 4096. An interrupted call is simply repeated.
bool WriteFully(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Makes the new directory entry durable as well. Failures are ignored, since the file already has
// its final name by then.
void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// A file of a new name in the folder, made with the user's file mode mask.
int CreateTemporary(const std::filesystem::path& folder, std::filesystem::path& name) {
  std::random_device entropy;
  for (int attempt = 0; attempt < kMostNamesTried; ++attempt) {
    name = folder / (".zunta-" + std::to_string(entropy()) + ".tmp");
    // O_EXCL fails with EEXIST on a name already taken, so an existing file is never opened and
    // overwritten; any other error would not be cured by another name.
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// A temporary file in the folder holding the bytes, flushed to the disk.
std::optional<std::filesystem::path> WriteTemporary(const std::filesystem::path& folder, std::string_view bytes) {
  std::filesystem::path name;
  const int fd = CreateTemporary(folder, name);
  if (fd < 0) return std::nullopt;
  // Flushed before the rename, or a crash could leave the final name on a file whose data never
  // reached the disk.
  const bool written = WriteFully(fd, bytes) && ::fsync(fd) == 0;
  // The close stands first in the condition so that the descriptor is released even when writing
  // failed.
  if (::close(fd) != 0 || !written) {
    ::unlink(name.c_str());
    return std::nullopt;
  }
  return name;
}

// Renames unless the target exists; false with errno EEXIST when it does.
bool RenameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // Only these two errors mean the rename flag is unsupported; others, EEXIST among them, stay in
  // errno for the caller.
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without that kind of rename: a hard link fails the same way.
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  ::unlink(from.c_str());
  return true;
}

}  // namespace

bool ReplaceFileAtomically(const std::filesystem::path& target, std::string_view bytes) {
  const std::filesystem::path folder = target.parent_path();
  const auto temporary = WriteTemporary(folder.empty() ? "." : folder, bytes);
  if (!temporary) return false;
  if (::rename(temporary->c_str(), target.c_str()) != 0) {
    ::unlink(temporary->c_str());
    return false;
  }
  SyncFolder(folder);
  return true;
}

std::optional<std::filesystem::path> CreateFileAtomically(const std::filesystem::path& folder, const std::string& stem,
                                                          const std::string& extension, std::string_view bytes) {
  const auto temporary = WriteTemporary(folder, bytes);
  if (!temporary) return std::nullopt;
  for (int n = 1; n <= kMostNamesTried; ++n) {
    const std::filesystem::path target =
        folder / (n == 1 ? stem + extension : stem + "_" + std::to_string(n) + extension);
    if (RenameWithoutReplacing(*temporary, target)) {
      SyncFolder(folder);
      return target;
    }
    // Only a taken name is worth another try. This reads the errno of the failed rename or link,
    // so no other system call may come between.
    if (errno != EEXIST) break;
  }
  ::unlink(temporary->c_str());
  return std::nullopt;
}

bool CanCreateFileIn(const std::filesystem::path& folder) {
  std::filesystem::path name;
  const int fd = CreateTemporary(folder, name);
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(name.c_str());
  return true;
}

}  // namespace platform
