#include "patcher/disk_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <new>

namespace patcher {

TDiskFile::TDiskFile(int descriptor, std::int64_t size)
    : descriptor_(descriptor),
      sizeAtOpen_(size),
      read_(new (std::nothrow) TSystemRead) {}  // NOLINT(cppcoreguidelines-owning-memory)

TDiskFile::~TDiskFile() { ::close(descriptor_); }

std::optional<std::span<const std::uint8_t>> TDiskFile::ReadPiece(std::int64_t position, TReadBuffer& buffer) {
  if (!read_) return TPatchTarget::ReadPiece(position, buffer);
  if (position < 0) return std::nullopt;
  // The last system read holds the piece when the piece starts inside it and
  // ends inside it too, or that read reached the end of the file.
  const std::int64_t offset = position - readStart_;
  const auto count = static_cast<std::int64_t>(readCount_);
  const bool reachedEnd = readCount_ < read_->size();
  const bool held = readStart_ >= 0 && offset >= 0 && offset <= count &&
                    (reachedEnd || offset + static_cast<std::int64_t>(buffer.size()) <= count);
  if (!held) {
    const auto got = ReadAt(position, *read_);
    if (!got) return std::nullopt;
    readStart_ = position;
    readCount_ = *got;
  }
  const auto start = static_cast<std::size_t>(position - readStart_);
  return std::span<const std::uint8_t>(read_->data() + start, std::min(buffer.size(), readCount_ - start));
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
  if (filled < buffer.size() && position + static_cast<std::int64_t>(filled) < sizeAtOpen_) return std::nullopt;
  return filled;
}

bool TDiskFile::WriteAt(std::int64_t position, std::span<const std::uint8_t> bytes) {
  if (position < 0) return false;
  readCount_ = 0;  // what was read no longer shows the file
  readStart_ = -1;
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
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) {
    ::close(descriptor);
    return nullptr;
  }
  auto file = std::make_unique<TDiskFile>(descriptor, static_cast<std::int64_t>(status.st_size));
  if (!S_ISREG(status.st_mode)) return nullptr;
  if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return nullptr;
  const int flags = ::fcntl(descriptor, F_GETFL);
  if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) return nullptr;
  return file;
}

}  // namespace patcher
