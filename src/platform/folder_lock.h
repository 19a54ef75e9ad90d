// Locks among the programs that share one data folder: pupils' and teachers'
// PCs of a lab on a file server, or several copies on one PC. Each lock is a
// byte of the hidden lock file ".zunta.lock" in the folder, taken with an
// open-file-description lock (fcntl F_OFD_SETLK), which works across
// processes and, through Samba or NFSv4 byte-range locks, across machines.
// A lock is held until its object goes, and is given up by the system when
// the program ends in any way, a crash included.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string_view>

namespace platform {

enum class TLockKind { kShared, kExclusive };
enum class TLockWait { kWait, kTry };

// Proof of a lock held; releasing it gives the lock up.
class TFolderLock {
 public:
  virtual ~TFolderLock() = default;
};

// A lock that stands for itself alone: for folders no other program shares.
std::unique_ptr<TFolderLock> UnsharedLock();

// The locks of one folder, by name: a data file's name (case does not
// matter) or any other label.
class TLockTable {
 public:
  explicit TLockTable(std::filesystem::path lockFile);
  ~TLockTable();
  TLockTable(const TLockTable&) = delete;
  TLockTable& operator=(const TLockTable&) = delete;

  // Takes the lock of `name`; with kTry, nothing when another program holds
  // it in a conflicting kind. Locks are re-entrant within the program: a
  // name locked already is held until its last holder lets go. Where the
  // lock file cannot be made or written, every lock is granted at once, as
  // on a folder that nobody shares.
  std::unique_ptr<TFolderLock> Lock(std::string_view name, TLockKind kind, TLockWait wait);

  // The byte of the lock file that stands for `name`.
  static off_t Slot(std::string_view name);

 private:
  class THeld;
  struct TSlot {
    int Holders = 0;
    TLockKind Kind = TLockKind::kShared;
  };
  enum class TTaken { kYes, kBusy };
  bool Open();
  TTaken Take(off_t slot, TLockKind kind, TLockWait wait);
  void Release(off_t slot);

  std::filesystem::path path_;
  int fd_ = -1;
  bool opened_ = false;  // tried to open already
  std::map<off_t, TSlot> slots_;
};

}  // namespace platform
