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

enum class LockKind { kShared, kExclusive };
enum class LockWait { kWait, kTry };

// Proof of a lock held; releasing it gives the lock up.
class FolderLock {
 public:
  virtual ~FolderLock() = default;
};

// A lock that stands for itself alone: for folders no other program shares.
std::unique_ptr<FolderLock> UnsharedLock();

// The locks of one folder, by name: a data file's name (case does not
// matter) or any other label.
class LockTable {
 public:
  explicit LockTable(std::filesystem::path lockFile);
  ~LockTable();
  LockTable(const LockTable&) = delete;
  LockTable& operator=(const LockTable&) = delete;

  // Takes the lock of `name`; with kTry, nothing when another program holds
  // it in a conflicting kind. Locks are re-entrant within the program: a
  // name locked already is held until its last holder lets go. Where the
  // lock file cannot be made or written, every lock is granted at once, as
  // on a folder that nobody shares.
  std::unique_ptr<FolderLock> Lock(std::string_view name, LockKind kind, LockWait wait);

  // The byte of the lock file that stands for `name`.
  static off_t Slot(std::string_view name);

 private:
  class THeld;
  struct TSlot {
    int holders = 0;
    LockKind kind = LockKind::kShared;
  };
  enum class TTaken { kYes, kBusy };
  bool Open();
  TTaken Take(off_t slot, LockKind kind, LockWait wait);
  void Release(off_t slot);

  std::filesystem::path path_;
  int fd_ = -1;
  bool opened_ = false;  // tried to open already
  std::map<off_t, TSlot> slots_;
};

}  // namespace platform
