#include "platform/data_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>

namespace platform {
namespace {

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// A name is one plain entry of the folder: no separators, no "." or "..".
bool IsPlainName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

bool WriteFully(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  bool ok() const { return fd_ >= 0; }
  // Closes now and reports whether closing succeeded.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

}  // namespace

DiskFolder::DiskFolder(std::filesystem::path directory) : directory_(std::move(directory)) {}

std::filesystem::path DiskFolder::Resolve(std::string_view name) const {
  const auto exact = directory_ / std::string(name);
  std::error_code ec;
  const auto exactStatus = std::filesystem::status(exact, ec);
  if (std::filesystem::is_regular_file(exactStatus)) return exact;
  // Another spelling of the name, as a file written on a system that ignores
  // letter case may carry; a folder or other entry of the exact name does
  // not hide it.
  std::filesystem::directory_iterator entries(directory_, ec);
  for (const std::filesystem::directory_iterator end; !ec && entries != end; entries.increment(ec)) {
    const std::string entryName = entries->path().filename().string();
    if (entryName != name && SameIgnoringAsciiCase(entryName, name) && entries->is_regular_file(ec))
      return entries->path();
  }
  return exact;
}

std::optional<std::string> DiskFolder::ReadAll(std::string_view name) const {
  if (!IsPlainName(name)) return std::nullopt;
  FileDescriptor fd(::open(Resolve(name).c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.ok()) return std::nullopt;
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  return bytes;
}

std::optional<std::string> DiskFolder::ReadAt(std::string_view name, std::uint64_t offset,
                                              std::size_t length) const {
  if (!IsPlainName(name)) return std::nullopt;
  FileDescriptor fd(::open(Resolve(name).c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.ok()) return std::nullopt;
  std::string bytes(length, '\0');
  std::size_t done = 0;
  while (done < length) {
    const ssize_t n = ::pread(fd.get(), bytes.data() + done, length - done,
                              static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  bytes.resize(done);
  return bytes;
}

std::optional<std::uint64_t> DiskFolder::SizeOf(std::string_view name) const {
  if (!IsPlainName(name)) return std::nullopt;
  struct stat info {};
  if (::stat(Resolve(name).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return static_cast<std::uint64_t>(info.st_size);
}

bool DiskFolder::Exists(std::string_view name) const { return SizeOf(name).has_value(); }

bool DiskFolder::SyncDirectory() const {
  FileDescriptor dir(::open(directory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return dir.ok() && ::fsync(dir.get()) == 0;
}

bool DiskFolder::Replace(std::string_view name, std::string_view bytes, bool ownerOnly) {
  if (!IsPlainName(name)) return false;
  const auto target = Resolve(name);
  std::random_device entropy;
  std::string temporaryName = ".";
  temporaryName.append(name).append(".").append(std::to_string(entropy())).append(".tmp");
  const auto temporary = directory_ / temporaryName;
  FileDescriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                           ownerOnly ? 0600 : 0644));
  if (!fd.ok()) return false;
  const bool written = WriteFully(fd.get(), bytes) && ::fsync(fd.get()) == 0;
  if (!fd.Close() || !written || ::rename(temporary.c_str(), target.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  SyncDirectory();
  return true;
}

bool DiskFolder::Append(std::string_view name, std::string_view bytes) {
  if (!IsPlainName(name)) return false;
  const auto path = Resolve(name);
  const bool existed = std::filesystem::exists(path);
  FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644));
  if (!fd.ok()) return false;
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) {
    if (!existed) ::unlink(path.c_str());
    return false;
  }
  if (WriteFully(fd.get(), bytes) && ::fsync(fd.get()) == 0) {
    SyncDirectory();
    return fd.Close();
  }
  // Take back a partial record so the file is as it was before the call.
  if (!existed) {
    ::unlink(path.c_str());
  } else if (::ftruncate(fd.get(), info.st_size) == 0) {
    ::fsync(fd.get());
  }
  return false;
}

bool DiskFolder::Remove(std::string_view name) {
  if (!IsPlainName(name)) return false;
  // Every spelling goes, or another would be found in its place.
  for (auto path = Resolve(name); std::filesystem::is_regular_file(path); path = Resolve(name)) {
    if (::unlink(path.c_str()) != 0) return false;
  }
  SyncDirectory();
  return true;
}

bool DiskFolder::Rename(std::string_view from, std::string_view to) {
  if (!IsPlainName(from) || !IsPlainName(to)) return false;
  if (::rename(Resolve(from).c_str(), Resolve(to).c_str()) != 0) return false;
  SyncDirectory();
  return true;
}

}  // namespace platform
