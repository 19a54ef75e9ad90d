#include "patcher/disk_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace patcher {

TDiskFile::TDiskFile(int descriptor) : descriptor_(descriptor) {}

TDiskFile::~TDiskFile() {
  if (mapping_ != nullptr) ::munmap(const_cast<std::uint8_t*>(mapping_), mappedSize_);
  ::close(descriptor_);
}

void TDiskFile::Map(std::size_t size) {
  if (mapping_ != nullptr || size == 0) return;
  void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, descriptor_, 0);
  if (mapped == MAP_FAILED) return;
  mapping_ = static_cast<const std::uint8_t*>(mapped);
  mappedSize_ = size;
}

std::optional<std::span<const std::uint8_t>> TDiskFile::ReadPiece(std::int64_t position, TReadBuffer& buffer) {
  if (mapping_ == nullptr) return TPatchTarget::ReadPiece(position, buffer);
  if (position < 0) return std::nullopt;
  const std::size_t start = std::min(mappedSize_, static_cast<std::size_t>(position));
  return std::span<const std::uint8_t>(mapping_ + start, std::min(buffer.size(), mappedSize_ - start));
}

std::optional<std::size_t> TDiskFile::ReadAt(std::int64_t position, std::span<std::uint8_t> buffer) {
  if (position < 0) return std::nullopt;
  std::size_t filled = 0;
  // A read may return fewer bytes than asked before the end of the file; keep
  // reading, so that a short count always means the end.
  while (filled < buffer.size()) {
    const ssize_t got = ::pread(descriptor_, buffer.data() + filled, buffer.size() - filled,
                                static_cast<off_t>(position) + static_cast<off_t>(filled));
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  return filled;
}

bool TDiskFile::WriteAt(std::int64_t position, std::span<const std::uint8_t> bytes) {
  if (position < 0) return false;
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t put = ::pwrite(descriptor_, bytes.data() + written, bytes.size() - written,
                                 static_cast<off_t>(position) + static_cast<off_t>(written));
    if (put < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (put == 0) return false;
    written += static_cast<std::size_t>(put);
  }
  return true;
}

std::optional<TFileTimes> TDiskFile::ReadTimes() {
  struct stat status {};
  if (::fstat(descriptor_, &status) != 0) return std::nullopt;
  return TFileTimes{status.st_atim, status.st_mtim};
}

bool TDiskFile::SetTimes(const TFileTimes& times) {
  const timespec both[2] = {times.LastAccess, times.LastWrite};
  return ::futimens(descriptor_, both) == 0;
}

bool TDiskFile::Flush() { return ::fsync(descriptor_) == 0; }

std::unique_ptr<TPatchTarget> OpenForPatching(const std::string& name) {
  // O_NONBLOCK keeps a named pipe from holding the open up; such files are
  // refused below anyway.
  const int descriptor = ::open(name.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (descriptor < 0) return nullptr;
  auto file = std::make_unique<TDiskFile>(descriptor);
  struct stat status {};
  if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) return nullptr;
  if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return nullptr;
  const int flags = ::fcntl(descriptor, F_GETFL);
  if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) return nullptr;
  if (status.st_size > 0 && static_cast<std::uintmax_t>(status.st_size) <= SIZE_MAX)
    file->Map(static_cast<std::size_t>(status.st_size));
  return file;
}

}  // namespace patcher
