/*
 * Switches the Linux immutable attribute on a file through one helper, which reports failure as
 * text. The probe uses it to set and clear the attribute on a scratch file. The object sets it on
 * construction and clears it on destruction.
 */
#include "support/immutable_file.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace testing_support {
namespace {

// Sets or clears the attribute; "" when that worked, else why not.
std::string SetImmutable(const std::filesystem::path& path, bool immutable) {
  // The ioctl calls need an open descriptor, though not a writable one; O_NOFOLLOW makes a
  // symbolic link fail here.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return path.string() + ": " + std::strerror(errno);
  int flags = 0;
  std::string why;
  if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) {
    why = std::string("the file system keeps no attributes: ") + std::strerror(errno);
  } else {
    // Changes one bit of the flags just read, because the set call writes the whole word.
    flags = immutable ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    if (::ioctl(fd, FS_IOC_SETFLAGS, &flags) != 0)
      why = std::string("the immutable attribute cannot be set: ") + std::strerror(errno);
  }
  ::close(fd);
  return why;
}

}  // namespace

std::string TImmutableFile::WhyUnavailable(const std::filesystem::path& folder) {
  if (::geteuid() != 0) return "only root may make a file immutable";
  const std::filesystem::path probe = folder / ".immutable-probe";
  std::ofstream(probe).put('x');
  std::string why = SetImmutable(probe, true);
  // Must come before the removal, since an immutable file cannot be deleted.
  if (why.empty()) why = SetImmutable(probe, false);
  std::error_code ec;
  std::filesystem::remove(probe, ec);
  return why;
}

TImmutableFile::TImmutableFile(std::filesystem::path path) : path_(std::move(path)) {
  held_ = SetImmutable(path_, true).empty();
}

TImmutableFile::~TImmutableFile() {
  // A file whose attribute could not be set is left alone.
  if (held_) SetImmutable(path_, false);
}

}  // namespace testing_support
