#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "platform/ascii_case.h"

namespace platform {
namespace {

class TNoLock final : public TFolderLock {};

}  // namespace

std::unique_ptr<TFolderLock> UnsharedLock() { return std::make_unique<TNoLock>(); }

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
  if (opened_) return fd_ >= 0;
  opened_ = true;
  const int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
  if (fd < 0) return false;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return false;
  }
  // Every account that runs zunta on the folder must be able to lock: the
  // file holds no data, so it is made writable for all whatever the umask.
  if (info.st_uid == ::geteuid() && (info.st_mode & 0666) != 0666) ::fchmod(fd, 0666);
  fd_ = fd;
  return true;
}

TLockTable::TTaken TLockTable::Take(off_t slot, TLockKind kind, TLockWait wait) {
  struct flock lock {};
  lock.l_type = kind == TLockKind::kExclusive ? F_WRLCK : F_RDLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = slot;
  lock.l_len = 1;
  for (;;) {
    if (::fcntl(fd_, wait == TLockWait::kWait ? F_OFD_SETLKW : F_OFD_SETLK, &lock) == 0) return TTaken::kYes;
    if (errno == EAGAIN || errno == EACCES) return TTaken::kBusy;
    // A file system without locks: as on a folder that nobody shares.
    if (errno != EINTR) return TTaken::kYes;
  }
}

void TLockTable::Release(off_t slot) {
  const auto found = slots_.find(slot);
  if (found == slots_.end() || --found->second.Holders > 0) return;
  struct flock lock {};
  lock.l_type = F_UNLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = slot;
  lock.l_len = 1;
  ::fcntl(fd_, F_OFD_SETLK, &lock);
  slots_.erase(found);
}

std::unique_ptr<TFolderLock> TLockTable::Lock(std::string_view name, TLockKind kind, TLockWait wait) {
  if (!Open()) return UnsharedLock();
  const off_t slot = Slot(name);
  TSlot& held = slots_[slot];
  const bool stronger = held.Holders == 0 || (kind == TLockKind::kExclusive && held.Kind == TLockKind::kShared);
  if (stronger && Take(slot, kind, wait) == TTaken::kBusy) {
    if (held.Holders == 0) slots_.erase(slot);
    return nullptr;
  }
  if (stronger) held.Kind = kind;
  ++held.Holders;
  return std::make_unique<THeld>(*this, slot);
}

}  // namespace platform
