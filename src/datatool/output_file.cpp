/*
 * Writes a whole file by handing the bytes, or a callback producing them, to the platform's
 * replacing calls, and reads a whole regular file into a string under a size limit. The functions
 * share no state and report failure as false with a reason in `why`.
 */
#include "datatool/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/atomic_file.h"

namespace datatool {

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& why) {
  return platform::ReplaceFile(path, bytes, {}, &why);
}

bool WriteFileAtomicallyWith(const std::string& path, const platform::TContentWriter& writeContent, std::string& why) {
  return platform::ReplaceFileWith(path, writeContent, {}, &why);
}

bool ReadWholeFile(const std::string& path, std::size_t limit, std::string& bytes, std::string& why) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  struct stat info {};
  // Checked on the open descriptor, not on the path, so it is the file being read that is tested.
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
    // Tested after each append, so `bytes` can pass the limit by up to one buffer before the
    // refusal, and it keeps what was read so far.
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
