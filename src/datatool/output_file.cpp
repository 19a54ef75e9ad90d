/*
 * Replaces and reads whole files with POSIX calls; each failure comes back as false with a reason
 * in `why`. A write passes through a fixed order of steps: refuse a target that is not a regular
 * file, fill and sync the temporary file, close it, rename it, then sync the folder. Until the
 * rename the named file is untouched, so an error before it only costs the temporary file.
 */
#include "datatool/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

namespace datatool {
namespace {

// write may take fewer bytes than offered, so the rest is offered again until none is left. A call
// interrupted by a signal is repeated; a result of 0 counts as failure, which keeps the loop from
// spinning.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& why) {
  const std::filesystem::path target(path);
  struct stat old {};
  // lstat looks at a symbolic link itself, so a link is refused; the rename would replace the link
  // and not the file it points to.
  const bool replacing = ::lstat(target.c_str(), &old) == 0;
  if (replacing && !S_ISREG(old.st_mode)) {
    why = "not a regular file";
    return false;
  }
  std::random_device entropy;
  // The temporary file sits in the target's own folder because rename cannot cross file systems.
  const std::filesystem::path temporary =
      target.parent_path() / ("." + target.filename().string() + "." + std::to_string(entropy()) + ".tmp");
  // O_EXCL makes the open fail if the name is already taken, so no other file is overwritten.
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  // The old permission bits are copied first, since the rename brings in a new file with its own.
  // The sync comes before the rename, or a power cut could leave the name on content that never
  // reached the disk.
  bool ok = (!replacing || ::fchmod(fd, old.st_mode & 0777) == 0) && WriteAll(fd, bytes) && ::fsync(fd) == 0;
  if (!ok) why = std::strerror(errno);
  // close can report a late write error, so it counts too, but an earlier reason in `why` is kept.
  if (::close(fd) != 0 && ok) {
    ok = false;
    why = std::strerror(errno);
  }
  if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
    ok = false;
    why = std::strerror(errno);
  }
  if (!ok) {
    ::unlink(temporary.c_str());
    return false;
  }
  // A bare file name has an empty parent path, which stands for the current folder.
  const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
  // Syncing the folder makes the rename itself last. The new file is already in place here, so a
  // failure no longer changes the result.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

bool ReadWholeFile(const std::string& path, std::size_t limit, std::string& bytes, std::string& why) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  struct stat info {};
  // The check is made on the open descriptor, so it concerns the very file that is read below.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    why = "not a regular file";
    ::close(fd);
    return false;
  }
  bytes.clear();
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      why = std::strerror(errno);
      ::close(fd);
      return false;
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
    // Checked after each chunk, so `bytes` outgrows the limit by at most one buffer before the
    // read stops; a file of exactly `limit` bytes passes.
    if (bytes.size() > limit) {
      why = "too large";
      ::close(fd);
      return false;
    }
  }
  ::close(fd);
  return true;
}

}  // namespace datatool
