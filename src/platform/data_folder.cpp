#include "platform/data_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <memory>
#include <utility>

#include "platform/ascii_case.h"
#include "platform/file_descriptor.h"

namespace platform {
namespace {

// A name is one plain entry of the folder: no separators, no "." or "..".
bool IsPlainName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

// Copies what is left of `from` to `to`.
bool CopyToTheEnd(int from, int to) {
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(from, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n == 0;
    if (!WriteFully(to, std::string_view(buffer, static_cast<std::size_t>(n)))) return false;
  }
}

}  // namespace

TDiskFolder::TDiskFolder(std::filesystem::path directory)
    : directory_(std::move(directory)), locks_(directory_ / std::string(kLockFileName)) {}

std::unique_ptr<TFolderLock> TDiskFolder::Lock(std::string_view name, TLockKind kind, TLockWait wait) const {
  return locks_.Lock(name, kind, wait);
}

std::vector<std::string> TDiskFolder::NamesStartingWith(std::string_view prefix) const {
  std::vector<std::string> names;
  DIR* folder = ::opendir(directory_.c_str());
  if (!folder) return names;
  // The kind of each entry as the folder tells it: a look at each file
  // only where the file system does not say, so a folder of many journals
  // costs one read of the folder.
  while (const dirent* entry = ::readdir(folder)) {
    const std::string_view name = entry->d_name;
    if (!name.starts_with(prefix)) continue;
    bool plain = entry->d_type == DT_REG;
    if (entry->d_type == DT_UNKNOWN) {
      struct stat info {};
      plain = ::fstatat(::dirfd(folder), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode);
    }
    if (plain) names.emplace_back(name);
  }
  ::closedir(folder);
  return names;
}

std::optional<TFileStamp> TDiskFolder::StampOf(std::string_view name) const {
  if (!IsPlainName(name)) return std::nullopt;
  struct stat info {};
  if (::lstat(Resolve(name).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return TFileStamp{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
                    static_cast<std::uint64_t>(info.st_size),
                    static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

std::filesystem::path TDiskFolder::Resolve(std::string_view name) const {
  const auto exact = directory_ / std::string(name);
  std::error_code ec;
  // An entry of the exact name that is not a plain file (a folder, a link)
  // does not hide another spelling of the name, as a file written on a
  // system that ignores letter case may carry. Links are never followed.
  if (std::filesystem::is_regular_file(std::filesystem::symlink_status(exact, ec))) return exact;
  std::filesystem::directory_iterator entries(directory_, ec);
  for (const std::filesystem::directory_iterator end; !ec && entries != end; entries.increment(ec)) {
    const std::string entryName = entries->path().filename().string();
    if (entryName != name && SameIgnoringAsciiCase(entryName, name) &&
        std::filesystem::is_regular_file(entries->symlink_status(ec)))
      return entries->path();
  }
  return exact;
}

namespace {

// Opens `path` for reading whole, or says why not: missing, not a plain file,
// unreadable, larger than `limit`. Non-blocking, so a FIFO in the file's
// place cannot stall the program; no following of links, so a link cannot
// redirect the read.
TFileDescriptor OpenWholeFile(const std::filesystem::path& path, std::uint64_t limit, TReadStatus& status,
                              std::uint64_t& size) {
  TFileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
  if (!fd.Ok()) {
    status = errno == ENOENT  ? TReadStatus::kMissing
             : errno == ELOOP ? TReadStatus::kNotAFile
                              : TReadStatus::kUnreadable;
    return fd;
  }
  struct stat info {};
  if (::fstat(fd.Get(), &info) != 0) {
    status = TReadStatus::kUnreadable;
  } else if (!S_ISREG(info.st_mode)) {
    status = TReadStatus::kNotAFile;
  } else if (static_cast<std::uint64_t>(info.st_size) > limit) {
    status = TReadStatus::kTooLarge;
  } else {
    status = TReadStatus::kRead;
    size = static_cast<std::uint64_t>(info.st_size);
  }
  return fd;
}

// Reads the open file of `size` bytes to its end, `limit` bytes at most,
// handing each piece to `consume` until it returns false. Pieces are up to
// 1 MiB: large enough that the calls cost nothing beside the copying, small
// enough to stay in the processor's cache while the reader works on them; a
// small file takes a buffer only as large as itself.
TReadStatus ReadPieces(const TFileDescriptor& fd, std::uint64_t size, std::uint64_t limit,
                       const TDataFolder::TPieceReader& consume) {
  constexpr std::uint64_t kLargestPiece = std::uint64_t{1} << 20;
  // One byte more than the file, so that a file read whole ends with one call.
  const auto bufferSize = static_cast<std::size_t>(std::min(size + 1, kLargestPiece));
  const auto buffer = std::make_unique_for_overwrite<char[]>(bufferSize);
  std::uint64_t total = 0;
  for (;;) {
    const ssize_t n = ::read(fd.Get(), buffer.get(), bufferSize);
    if (n < 0) {
      if (errno == EINTR) continue;
      return TReadStatus::kUnreadable;
    }
    if (n == 0) return TReadStatus::kRead;
    total += static_cast<std::uint64_t>(n);
    if (total > limit) return TReadStatus::kTooLarge;  // grew while being read
    if (!consume(std::string_view(buffer.get(), static_cast<std::size_t>(n)))) return TReadStatus::kRead;
  }
}

}  // namespace

TFileRead TDiskFolder::ReadAll(std::string_view name, std::uint64_t limit) const {
  TFileRead result;
  if (!IsPlainName(name)) return result;
  std::uint64_t size = 0;
  const TFileDescriptor fd = OpenWholeFile(Resolve(name), limit, result.Status, size);
  if (result.Status != TReadStatus::kRead) return result;
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(size));
  result.Status = ReadPieces(fd, size, limit, [&](std::string_view piece) {
    bytes.append(piece);
    return true;
  });
  if (result.Status == TReadStatus::kRead) result.Bytes = std::move(bytes);
  return result;
}

TReadStatus TDiskFolder::ReadInPieces(std::string_view name, const TPieceReader& consume, std::uint64_t limit) const {
  if (!IsPlainName(name)) return TReadStatus::kMissing;
  TReadStatus status = TReadStatus::kMissing;
  std::uint64_t size = 0;
  const TFileDescriptor fd = OpenWholeFile(Resolve(name), limit, status, size);
  if (status != TReadStatus::kRead) return status;
  return ReadPieces(fd, size, limit, consume);
}

std::optional<std::string> TDiskFolder::ReadAt(std::string_view name, std::uint64_t offset, std::size_t length) const {
  if (!IsPlainName(name)) return std::nullopt;
  TFileDescriptor fd(::open(Resolve(name).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
  if (!fd.Ok()) return std::nullopt;
  struct stat info {};
  if (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  if (offset >= static_cast<std::uint64_t>(info.st_size)) return std::string();
  length = static_cast<std::size_t>(std::min<std::uint64_t>(length, static_cast<std::uint64_t>(info.st_size) - offset));
  std::string bytes(length, '\0');
  std::size_t done = 0;
  while (done < length) {
    const ssize_t n = ::pread(fd.Get(), bytes.data() + done, length - done, static_cast<off_t>(offset + done));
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

std::optional<std::uint64_t> TDiskFolder::SizeOf(std::string_view name) const {
  if (!IsPlainName(name)) return std::nullopt;
  struct stat info {};
  if (::lstat(Resolve(name).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return static_cast<std::uint64_t>(info.st_size);
}

bool TDiskFolder::Exists(std::string_view name) const { return SizeOf(name).has_value(); }

bool TDiskFolder::SyncDirectory() const { return SyncFolder(directory_); }

bool TDiskFolder::Replace(std::string_view name, std::string_view bytes) {
  if (!IsPlainName(name)) return false;
  const auto locked = WriteLock(name);
  if (!locked) return false;
  // The new file takes the permissions (and, where allowed, the group) of the
  // one it replaces, so a log shared by a group stays writable for it.
  return ReplaceFile(Resolve(name), bytes);
}

bool TDiskFolder::Append(std::string_view name, std::string_view bytes) {
  if (!IsPlainName(name)) return false;
  std::optional<TFileDescriptor> fd;
  bool existed = false;
  {
    // Under the lock, the size seen below is the end of every other program's
    // records too, so taking back a failed append cuts nothing of theirs.
    const auto locked = WriteLock(name);
    if (!locked) return false;
    const auto path = Resolve(name);
    struct stat before {};
    existed = ::lstat(path.c_str(), &before) == 0;
    if (existed && !S_ISREG(before.st_mode)) return false;  // a link (even a dangling one), FIFO or folder
    fd.emplace(::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644));
    if (!fd->Ok()) return false;
    struct stat info {};
    if (::fstat(fd->Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
      if (!existed) ::unlink(path.c_str());
      return false;
    }
    if (!WriteFully(fd->Get(), bytes)) {
      // Take back a partial record so the file is as it was before the call.
      if (!existed) {
        ::unlink(path.c_str());
      } else if (::ftruncate(fd->Get(), info.st_size) == 0) {
        ::fsync(fd->Get());
      }
      return false;
    }
  }
  // The bytes are in place; the caller's own lock on the log, if any, keeps
  // the next writer waiting until they are durable too.
  const bool durable = ::fsync(fd->Get()) == 0;
  fd->Close();  // a failing close cannot take back what is on the disk
  if (!existed) SyncDirectory();
  return durable;
}

bool TDiskFolder::Create(std::string_view name, std::string_view bytes) {
  if (!IsPlainName(name)) return false;
  // No lock: O_EXCL makes one program the maker, and nobody else writes a
  // file that was not there a moment ago. Another spelling of the name is
  // the same file on a system that ignores letter case.
  const auto path = Resolve(name);
  struct stat there {};
  if (::lstat(path.c_str(), &there) == 0) return false;
  TFileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644));
  if (!fd.Ok()) return false;
  if (!WriteFully(fd.Get(), bytes) || ::fsync(fd.Get()) != 0 || !fd.Close()) {
    ::unlink(path.c_str());
    return false;
  }
  SyncDirectory();
  return true;
}

bool TDiskFolder::Truncate(std::string_view name, std::uint64_t size) {
  if (!IsPlainName(name)) return false;
  const auto locked = WriteLock(name);
  if (!locked) return false;
  TFileDescriptor fd(::open(Resolve(name).c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
  struct stat info {};
  if (!fd.Ok() || ::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode) ||
      size > static_cast<std::uint64_t>(info.st_size))
    return false;
  return ::ftruncate(fd.Get(), static_cast<off_t>(size)) == 0 && ::fsync(fd.Get()) == 0;
}

bool TDiskFolder::Remove(std::string_view name) {
  if (!IsPlainName(name)) return false;
  const auto locked = WriteLock(name);
  if (!locked) return false;
  // Every spelling goes, or another would be found in its place.
  std::error_code ec;
  for (auto path = Resolve(name); std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ec));
       path = Resolve(name)) {
    if (::unlink(path.c_str()) != 0) return false;
  }
  SyncDirectory();
  return true;
}

bool TDiskFolder::Discard(std::string_view name) {
  if (!IsPlainName(name)) return false;
  const auto locked = WriteLock(name);
  if (!locked) return false;
  const auto path = directory_ / std::string(name);
  return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

bool TDiskFolder::Rename(std::string_view from, std::string_view to) {
  if (!IsPlainName(from) || !IsPlainName(to)) return false;
  const auto locked = WriteLock(to);
  if (!locked) return false;
  const auto source = Resolve(from);
  const auto target = Resolve(to);
  struct stat moving {
  }, old{};
  if (::lstat(source.c_str(), &moving) != 0 || !S_ISREG(moving.st_mode)) return false;
  if (::lstat(target.c_str(), &old) == 0) {
    if (!S_ISREG(old.st_mode)) return false;  // never replace a link, folder or device
    // The file that takes the place keeps the replaced one's permissions.
    [[maybe_unused]] const int groupKept = ::lchown(source.c_str(), static_cast<uid_t>(-1), old.st_gid);
    if (::chmod(source.c_str(), old.st_mode & 0777) != 0) return false;
  }
  if (::rename(source.c_str(), target.c_str()) != 0) return false;
  SyncDirectory();
  return true;
}

bool TDiskFolder::Copy(std::string_view from, std::string_view to) {
  if (!IsPlainName(from) || !IsPlainName(to) || SameIgnoringAsciiCase(from, to)) return false;
  // No record is appended to the source while it is copied.
  const auto sourceLocked = WriteLock(from);
  if (!sourceLocked) return false;
  const auto targetLocked = WriteLock(to);
  if (!targetLocked) return false;
  TFileDescriptor source(::open(Resolve(from).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
  struct stat info {};
  if (!source.Ok() || ::fstat(source.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  TReplaceRules rules;
  rules.Access = TFileAccess{info.st_mode & 0777u, info.st_gid};
  return ReplaceFileWith(
      Resolve(to), [&source](int copy) { return CopyToTheEnd(source.Get(), copy); }, rules);
}

std::size_t TDiskFolder::RemoveStaleTemporaries(bool (*isDataFile)(std::string_view name)) const {
  const auto now = std::filesystem::file_time_type::clock::now();
  std::size_t removed = 0;
  std::error_code ec;
  std::filesystem::directory_iterator entries(directory_, ec);
  for (const std::filesystem::directory_iterator end; !ec && entries != end; entries.increment(ec)) {
    const std::string entry = entries->path().filename().string();
    const std::optional<std::string_view> target = TemporaryFileTarget(entry);
    if (!target || !isDataFile(*target)) continue;
    std::error_code statError;
    if (!std::filesystem::is_regular_file(entries->symlink_status(statError))) continue;
    const auto written = std::filesystem::last_write_time(entries->path(), statError);
    if (statError || now - written < std::chrono::minutes(1)) continue;
    if (::unlink(entries->path().c_str()) == 0) ++removed;
  }
  if (removed > 0) SyncDirectory();
  return removed;
}

}  // namespace platform
