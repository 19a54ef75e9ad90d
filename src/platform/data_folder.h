// The folder that holds the program's data files. Names are looked up
// whatever their capitalisation on disk; a new file gets the name the program
// uses. Rewrites are atomic and appends are whole, so an interrupted write
// never leaves a half-written file or loses what was stored before.
// Failures come back as values; the caller decides what the user sees.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/folder_lock.h"

namespace platform {

// How reading a whole file came out. Only a missing file stands for "empty":
// a file that is there but cannot be read must never be taken for one, or a
// rewrite would replace what it holds with nothing.
enum class TReadStatus : std::uint8_t {
  kRead,        // read whole
  kMissing,     // no entry of that name
  kUnreadable,  // there, but not readable (permissions, an I/O error)
  kNotAFile,    // a folder, FIFO, device or symbolic link in the file's place
  kTooLarge,    // larger than a file of its kind can be
};

struct TFileRead {
  TReadStatus Status = TReadStatus::kMissing;
  std::string Bytes;  // the content when read; empty otherwise

  bool Read() const { return Status == TReadStatus::kRead; }
  bool Missing() const { return Status == TReadStatus::kMissing; }
  // Read, or missing (which the formats read as empty): safe to build on.
  bool Usable() const { return Read() || Missing(); }
  // Shorthands for readers that treat every failure as "nothing there".
  explicit operator bool() const { return Read(); }
  const std::string& operator*() const { return Bytes; }
  const std::string* operator->() const { return &Bytes; }
  // Read, and holding exactly `expected`.
  bool operator==(std::string_view expected) const { return Read() && Bytes == expected; }
};

// What tells one version of a file from another: a rewrite gives a new
// file, an append a new size.
struct TFileStamp {
  std::uint64_t Device = 0, Inode = 0, Size = 0;
  std::int64_t ModifiedNs = 0;
  bool operator==(const TFileStamp&) const = default;
};

// The ceiling for a whole-file read when the caller names none: far above
// every data file's real size, low enough never to exhaust memory.
inline constexpr std::uint64_t kDefaultReadLimit = std::uint64_t{1} << 30;

class TDataFolder {
 public:
  virtual ~TDataFolder() = default;

  // The whole file, or why not. A file larger than `limit` is not read.
  virtual TFileRead ReadAll(std::string_view name, std::uint64_t limit = kDefaultReadLimit) const = 0;
  // The file front to back in pieces, each handed to `consume` as soon as it
  // is read, for readers that need not hold the whole file; `consume` returns
  // false to stop early. How reading came out, as ReadAll would say it: when
  // it failed part-way, the pieces already handed over are not the file.
  using TPieceReader = std::function<bool(std::string_view piece)>;
  virtual TReadStatus ReadInPieces(std::string_view name, const TPieceReader& consume,
                                   std::uint64_t limit = kDefaultReadLimit) const {
    const TFileRead read = ReadAll(name, limit);
    if (read.Read() && !read.Bytes.empty()) consume(read.Bytes);
    return read.Status;
  }
  // Up to `length` bytes from `offset` (fewer at the end of the file, none
  // past it), or nothing when the file is missing or cannot be read.
  virtual std::optional<std::string> ReadAt(std::string_view name, std::uint64_t offset, std::size_t length) const = 0;
  virtual std::optional<std::uint64_t> SizeOf(std::string_view name) const = 0;
  virtual bool Exists(std::string_view name) const = 0;

  // Creates or replaces the file so that it holds exactly `bytes`; a file
  // that is replaced keeps its permissions. On failure the previous content
  // stays whole.
  virtual bool Replace(std::string_view name, std::string_view bytes) = 0;
  // Appends `bytes` in one piece and makes them durable; creates a missing
  // file. On failure the file is left as it was before the call.
  virtual bool Append(std::string_view name, std::string_view bytes) = 0;
  // Makes a new file holding `bytes`, durably; false when a file of that
  // name (in any capitalisation) is there already, and then nothing changes.
  // Two programs creating one name at once: one of them makes it. This
  // default, for folders nobody shares, goes through Exists and Replace.
  virtual bool Create(std::string_view name, std::string_view bytes) { return !Exists(name) && Replace(name, bytes); }
  // Cuts the plain file to its first `size` bytes, durably; false when it is
  // shorter or cannot be cut, and then it is as it was.
  virtual bool Truncate(std::string_view name, std::uint64_t size) {
    const TFileRead file = ReadAll(name);
    return file.Read() && size <= file.Bytes.size() && Replace(name, std::string_view(file.Bytes).substr(0, size));
  }
  // Deletes the file; a missing file counts as deleted.
  virtual bool Remove(std::string_view name) = 0;
  // Renames `from` to `to`, replacing `to` when it exists; the renamed file
  // then takes the permissions of the one it replaces.
  virtual bool Rename(std::string_view from, std::string_view to) = 0;
  // Creates or replaces `to` so that it holds a copy of the plain file
  // `from`, with `from`'s permissions (and, where allowed, its group). The
  // copy appears whole or not at all; on failure `to` stays as it was. This
  // default, for folders without permissions, goes through ReadAll and Replace.
  virtual bool Copy(std::string_view from, std::string_view to) {
    const TFileRead source = ReadAll(from);
    return source.Read() && Replace(to, source.Bytes);
  }

  // Removes the temporary files that a rewrite stopped by a crash left
  // behind: ".NAME.DIGITS.tmp" for a NAME that `isDataFile` accepts, and only
  // when older than a minute, so another program's rewrite under way keeps
  // its file. Returns how many went. A folder without such files has none.
  virtual std::size_t RemoveStaleTemporaries(bool (*isDataFile)(std::string_view name)) const {
    (void)isDataFile;
    return 0;
  }

  // The lock of `name` among all programs on this folder (see
  // folder_lock.h); nothing while another holds it (with TLockWait::kWait,
  // once the waiting was given up) or when the folder's locks cannot be used.
  // Every writing call above but Create holds the exclusive lock of its file
  // while it works, and fails without it, so appends of several programs
  // never interleave and a rollback never cuts another's record. A folder
  // nobody shares grants every lock.
  virtual std::unique_ptr<TFolderLock> Lock(std::string_view name, TLockKind kind, TLockWait wait) const {
    (void)name, (void)kind, (void)wait;
    return UnsharedLock();
  }
  // Why the folder's locks cannot be used, tried now; kNone when they can.
  virtual TLockFault LockFault() const { return TLockFault::kNone; }
  // Asked whether to wait on when a lock stays taken (folder_lock.h); an
  // empty handler gives a wait up after a few stretches.
  virtual void SetBusyHandler(TBusyHandler handler) { (void)handler; }
  // Whether some program holds the lock of each of `names`, found without
  // taking, making or waiting for any lock (folder_lock.h: LocksHeldIn);
  // nothing when that cannot be told. A folder nobody shares: none is held.
  virtual std::optional<std::vector<bool>> LocksHeld(const std::vector<std::string>& names) const {
    return std::vector<bool>(names.size(), false);
  }
  // The names of the plain files in the folder that begin with `prefix`.
  virtual std::vector<std::string> NamesStartingWith(std::string_view prefix) const {
    (void)prefix;
    return {};
  }
  // The file's stamp, or nothing when it is not a plain file.
  virtual std::optional<TFileStamp> StampOf(std::string_view name) const {
    const auto size = SizeOf(name);
    if (!size) return std::nullopt;
    return TFileStamp{0, 0, *size, 0};
  }
  // Where the folder lies on disk, for what the program reads beside its
  // data files (the pictures a teacher keeps to attach); nothing for a
  // folder that is not a directory on disk.
  virtual std::optional<std::filesystem::path> PlaceOnDisk() const { return std::nullopt; }
};

// The real folder on disk.
class TDiskFolder final : public TDataFolder {
 public:
  explicit TDiskFolder(std::filesystem::path directory);

  TFileRead ReadAll(std::string_view name, std::uint64_t limit = kDefaultReadLimit) const override;
  // Pieces of up to 1 MiB read into one buffer.
  TReadStatus ReadInPieces(std::string_view name, const TPieceReader& consume,
                           std::uint64_t limit = kDefaultReadLimit) const override;
  std::optional<std::string> ReadAt(std::string_view name, std::uint64_t offset, std::size_t length) const override;
  std::optional<std::uint64_t> SizeOf(std::string_view name) const override;
  bool Exists(std::string_view name) const override;
  bool Replace(std::string_view name, std::string_view bytes) override;
  bool Append(std::string_view name, std::string_view bytes) override;
  bool Create(std::string_view name, std::string_view bytes) override;
  bool Truncate(std::string_view name, std::uint64_t size) override;
  bool Copy(std::string_view from, std::string_view to) override;
  bool Remove(std::string_view name) override;
  bool Rename(std::string_view from, std::string_view to) override;

  // The path of an existing entry whose name matches `name` ignoring ASCII
  // letter case (an exact match first), or the folder joined with `name`.
  std::filesystem::path Resolve(std::string_view name) const;
  const std::filesystem::path& Directory() const { return directory_; }

  std::size_t RemoveStaleTemporaries(bool (*isDataFile)(std::string_view name)) const override;
  std::unique_ptr<TFolderLock> Lock(std::string_view name, TLockKind kind, TLockWait wait) const override;
  TLockFault LockFault() const override { return locks_.Fault(); }
  void SetBusyHandler(TBusyHandler handler) override { locks_.SetBusyHandler(std::move(handler)); }
  std::optional<std::vector<bool>> LocksHeld(const std::vector<std::string>& names) const override {
    return LocksHeldIn(directory_ / std::string(kLockFileName), names);
  }
  // How long a wait for a lock lasts before the busy handler is asked.
  void SetLockPatience(std::chrono::milliseconds patience) { locks_.SetPatience(patience); }
  std::vector<std::string> NamesStartingWith(std::string_view prefix) const override;
  std::optional<TFileStamp> StampOf(std::string_view name) const override;
  std::optional<std::filesystem::path> PlaceOnDisk() const override { return directory_; }

  // The hidden file whose bytes stand for the folder's locks.
  static constexpr std::string_view kLockFileName = ".zunta.lock";

 private:
  bool SyncDirectory() const;
  std::unique_ptr<TFolderLock> WriteLock(std::string_view name) const {
    return Lock(name, TLockKind::kExclusive, TLockWait::kWait);
  }
  std::filesystem::path directory_;
  mutable TLockTable locks_;
};

}  // namespace platform
