// Locks among the programs that share one data folder: pupils' and teachers'
// PCs of a lab on a file server, or several copies on one PC. Each lock is a
// byte of the hidden lock file ".zunta.lock" in the folder, taken with an
// open-file-description lock (fcntl F_OFD_SETLK), which works across
// processes and, through Samba or NFSv4 byte-range locks, across machines.
// A lock is held until its object goes, and is given up by the system when
// the program ends in any way, a crash included.
//
// No wait is without end: any account that can read the folder can hold a
// byte, so a wait lasts a short stretch (the patience), and then the folder's
// busy handler is asked whether to wait on; without one, or when it says no,
// the lock is not given. Where the lock file cannot be used (it cannot be
// made or opened for writing, something else stands in its place, the file
// system refuses byte-range locks), no lock is given at all: writing on a
// shared folder without locks would let the PCs' records interleave.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class TLockKind { kShared, kExclusive };
// kTryUnheld is kTry that also counts this program's own holders: for a lock
// that tells whether some program, this one included, is still at work.
enum class TLockWait { kWait, kTry, kTryUnheld };

// Why the locks of a folder cannot be taken; kNone when they can.
enum class TLockFault : std::uint8_t {
  kNone,
  kNoLockFile,   // the lock file is missing and this account cannot make it
  kNotAFile,     // a folder, link, FIFO or device stands in its place
  kNotWritable,  // it is there, but this account cannot open it for writing
  kNoLocking,    // the file system refuses byte-range locks
};

// A lock still taken by another program when a stretch of waiting ends.
struct TLockBusy {
  std::string Name;  // as asked for: a data file's name or a label
  TLockKind Kind = TLockKind::kExclusive;
};
// Asked after each stretch of waiting in vain: true waits another stretch,
// false gives the lock up.
using TBusyHandler = std::function<bool(const TLockBusy& busy)>;

// How long one stretch of waiting lasts before the busy handler is asked.
inline constexpr std::chrono::milliseconds kDefaultLockPatience{2000};
// Without a busy handler, a wait gives up after this many stretches.
inline constexpr int kUnattendedStretches = 5;

// Proof of a lock held; releasing it gives the lock up.
class TFolderLock {
 public:
  virtual ~TFolderLock() = default;
};

// Why the lock file at `lockFile` cannot be used, found without making or
// changing anything; kNoLockFile when it is missing.
TLockFault ExamineLockFile(const std::filesystem::path& lockFile);

// A lock that stands for itself alone: for folders no other program shares.
std::unique_ptr<TFolderLock> UnsharedLock();

// Whether some program holds the lock of each of `names` (in any kind,
// through the lock file `lockFile`), found without taking, making or waiting
// for a lock: a look that can never keep a program waiting. The lock file is
// opened for reading only and never made: where it is missing, no program
// holds a lock. Nothing when it cannot be told (the file cannot be opened,
// the file system refuses to say). Where a file system answers the question
// by trying the lock itself (CIFS), the byte is taken for that moment only.
std::optional<std::vector<bool>> LocksHeldIn(const std::filesystem::path& lockFile,
                                             const std::vector<std::string>& names);

// The locks of one folder, by name: a data file's name (case does not
// matter) or any other label.
class TLockTable {
 public:
  explicit TLockTable(std::filesystem::path lockFile);
  ~TLockTable();
  TLockTable(const TLockTable&) = delete;
  TLockTable& operator=(const TLockTable&) = delete;

  // Takes the lock of `name`. Nothing when another program holds it in a
  // conflicting kind (with kTry at once, with kWait once the waiting is given
  // up) or when the locks cannot be used (Fault() says why). Locks are
  // re-entrant within the program: a name locked already is held until its
  // last holder lets go.
  std::unique_ptr<TFolderLock> Lock(std::string_view name, TLockKind kind, TLockWait wait);
  // Whether the locks can be used, tried now (the lock file is made when it
  // is missing).
  TLockFault Fault();

  void SetBusyHandler(TBusyHandler handler) { busyHandler_ = std::move(handler); }
  void SetPatience(std::chrono::milliseconds patience) { patience_ = patience; }

  // The byte of the lock file that stands for `name`.
  static off_t Slot(std::string_view name);

 private:
  class THeld;
  struct TSlot {
    int Holders = 0;
    TLockKind Kind = TLockKind::kShared;
  };
  enum class TTaken { kYes, kBusy, kFault };
  // Opens the lock file unless it is open and still the file of its name.
  bool Open();
  TTaken TryTake(off_t slot, TLockKind kind);
  TTaken Take(off_t slot, TLockKind kind, TLockWait wait, std::string_view name);
  void Release(off_t slot);

  std::filesystem::path path_;
  int fd_ = -1;
  TLockFault fault_ = TLockFault::kNone;
  std::map<off_t, TSlot> slots_;
  TBusyHandler busyHandler_;
  std::chrono::milliseconds patience_ = kDefaultLockPatience;
};

}  // namespace platform
