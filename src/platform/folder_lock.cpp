#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <thread>

#include "platform/ascii_case.h"

namespace platform {
namespace {

class TNoLock final : public TFolderLock {};

// The byte that tries whether the file system locks at all: past every
// name's slot, and only ever locked shared, so no two tries conflict.
constexpr off_t kProbeSlot = off_t{1} << 31;

struct flock ByteLock(off_t slot, short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = slot;
  lock.l_len = 1;
  return lock;
}

// Whether `fd` is still the file that `path` names: a lock file deleted and
// made again by another account would split the programs between two files.
bool StillNamed(int fd, const std::filesystem::path& path) {
  struct stat open {
  }, named{};
  return ::fstat(fd, &open) == 0 && ::lstat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
         open.st_ino == named.st_ino;
}

// Whether byte-range locks work on the open file: a shared lock of the probe
// byte, given back at once.
bool LocksOn(int fd) {
  struct flock probe = ByteLock(kProbeSlot, F_RDLCK);
  int result = 0;
  while ((result = ::fcntl(fd, F_OFD_SETLK, &probe)) != 0 && errno == EINTR) {
  }
  if (result != 0) return errno == EAGAIN || errno == EACCES;
  probe.l_type = F_UNLCK;
  ::fcntl(fd, F_OFD_SETLK, &probe);
  return true;
}

// The fault of a lock file that could not be opened.
TLockFault OpenFault(const std::filesystem::path& path) {
  struct stat there {};
  if (::lstat(path.c_str(), &there) != 0) return TLockFault::kNoLockFile;
  return S_ISREG(there.st_mode) ? TLockFault::kNotWritable : TLockFault::kNotAFile;
}

}  // namespace

TLockFault ExamineLockFile(const std::filesystem::path& lockFile) {
  const int fd = ::open(lockFile.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return OpenFault(lockFile);
  struct stat info {};
  TLockFault fault = TLockFault::kNone;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    fault = TLockFault::kNotAFile;
  } else if (!LocksOn(fd)) {
    fault = TLockFault::kNoLocking;
  }
  ::close(fd);
  return fault;
}

std::unique_ptr<TFolderLock> UnsharedLock() { return std::make_unique<TNoLock>(); }

std::optional<std::vector<bool>> LocksHeldIn(const std::filesystem::path& lockFile,
                                             const std::vector<std::string>& names) {
  const int fd = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT) return std::vector<bool>(names.size(), false);
    return std::nullopt;
  }
  std::optional<std::vector<bool>> held(std::in_place);
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) held.reset();
  for (std::size_t i = 0; held && i < names.size(); ++i) {
    // Asked as for an exclusive lock, which any holder, shared or not, keeps
    // from being given.
    struct flock probe = ByteLock(TLockTable::Slot(names[i]), F_WRLCK);
    int result = 0;
    while ((result = ::fcntl(fd, F_OFD_GETLK, &probe)) != 0 && errno == EINTR) {
    }
    if (result != 0)
      held.reset();
    else
      held->push_back(probe.l_type != F_UNLCK);
  }
  ::close(fd);
  return held;
}

class TLockTable::THeld final : public TFolderLock {
 public:
  THeld(TLockTable& table, off_t slot) : table_(table), slot_(slot) {}
  ~THeld() override { table_.Release(slot_); }

 private:
  TLockTable& table_;
  off_t slot_;
};

TLockTable::TLockTable(std::filesystem::path lockFile) : path_(std::move(lockFile)) {}

TLockTable::~TLockTable() {
  if (fd_ >= 0) ::close(fd_);
}

off_t TLockTable::Slot(std::string_view name) {
  // FNV-1a over the name in lower case: 2^31 slots, so two names share one
  // only by a rare chance, and then merely wait for each other.
  std::uint32_t hash = 2166136261u;
  for (const char c : name) {
    hash ^= static_cast<unsigned char>(AsciiLower(c));
    hash *= 16777619u;
  }
  return static_cast<off_t>(hash & 0x7FFFFFFFu);
}

bool TLockTable::Open() {
  if (fd_ >= 0) {
    // While locks are held they stay on the file they were taken on.
    if (!slots_.empty() || StillNamed(fd_, path_)) return true;
    ::close(fd_);
    fd_ = -1;
  }
  const int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
  if (fd < 0) {
    fault_ = OpenFault(path_);
    return false;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    fault_ = TLockFault::kNotAFile;
    return false;
  }
  // Every account that runs zunta on the folder must be able to lock: the
  // file holds no data, so it is made writable for all whatever the umask.
  if (info.st_uid == ::geteuid() && (info.st_mode & 0666) != 0666) ::fchmod(fd, 0666);
  fd_ = fd;
  fault_ = TLockFault::kNone;
  return true;
}

TLockFault TLockTable::Fault() {
  if (!Open()) return fault_;
  if (!LocksOn(fd_)) fault_ = TLockFault::kNoLocking;
  return fault_;
}

TLockTable::TTaken TLockTable::TryTake(off_t slot, TLockKind kind) {
  struct flock lock = ByteLock(slot, kind == TLockKind::kExclusive ? F_WRLCK : F_RDLCK);
  for (;;) {
    if (::fcntl(fd_, F_OFD_SETLK, &lock) == 0) return TTaken::kYes;
    if (errno == EAGAIN || errno == EACCES) return TTaken::kBusy;
    if (errno != EINTR) {
      // A file system without byte-range locks: nothing may be written as
      // though the folder were locked.
      fault_ = TLockFault::kNoLocking;
      return TTaken::kFault;
    }
  }
}

TLockTable::TTaken TLockTable::Take(off_t slot, TLockKind kind, TLockWait wait, std::string_view name) {
  TTaken taken = TryTake(slot, kind);
  if (taken != TTaken::kBusy || wait != TLockWait::kWait) return taken;
  using TSteadyClock = std::chrono::steady_clock;
  // Tries at one short pause for every waiter, so that whoever has waited
  // longest is as likely as anyone to have the lock when it is given up, and
  // none is sent to the back of the queue by a long pause of its own; a try
  // costs next to nothing beside the pause.
  constexpr std::chrono::microseconds kPause{500};
  for (int stretch = 1;; ++stretch) {
    const TSteadyClock::time_point end = TSteadyClock::now() + patience_;
    for (TSteadyClock::time_point now = TSteadyClock::now(); now < end; now = TSteadyClock::now()) {
      std::this_thread::sleep_for(std::min<TSteadyClock::duration>(kPause, end - now));
      taken = TryTake(slot, kind);
      if (taken != TTaken::kBusy) return taken;
    }
    const TBusyHandler handler = busyHandler_;  // the handler may replace itself
    const bool waitOn = handler ? handler({std::string(name), kind}) : stretch < kUnattendedStretches;
    if (!waitOn) return TTaken::kBusy;
  }
}

void TLockTable::Release(off_t slot) {
  const auto found = slots_.find(slot);
  if (found == slots_.end() || --found->second.Holders > 0) return;
  struct flock lock = ByteLock(slot, F_UNLCK);
  ::fcntl(fd_, F_OFD_SETLK, &lock);
  slots_.erase(found);
}

std::unique_ptr<TFolderLock> TLockTable::Lock(std::string_view name, TLockKind kind, TLockWait wait) {
  if (!Open()) return nullptr;
  const off_t slot = Slot(name);
  const auto found = slots_.find(slot);
  if (found != slots_.end() && wait == TLockWait::kTryUnheld) return nullptr;
  const bool stronger =
      found == slots_.end() || (kind == TLockKind::kExclusive && found->second.Kind == TLockKind::kShared);
  if (stronger && Take(slot, kind, wait, name) != TTaken::kYes) return nullptr;
  // Looked up again: a busy handler may have run in between.
  TSlot& held = slots_[slot];
  if (stronger) held.Kind = kind;
  ++held.Holders;
  return std::make_unique<THeld>(*this, slot);
}

}  // namespace platform
