// When a lock of the data folder stays taken (platform/folder_lock.h), the
// user is told after a short wait what is busy and chooses to wait on or to
// give up; the screen never freezes on a lock. Given up, the work that
// wanted the lock says what became of it (a pupil's result stays in its
// journal and reaches the log later; a change of a list is not made).
#pragma once

#include "platform/data_folder.h"
#include "toolkit/program.h"

// The question's text for a lock (cp866).
std::string LockWaitText(const platform::TLockBusy& busy);

// Asks on `program` for every wait on `folder`'s locks, for as long as it lives.
class TLockWaitPrompt {
 public:
  TLockWaitPrompt(platform::TDataFolder& folder, TProgram& program);
  ~TLockWaitPrompt();
  TLockWaitPrompt(const TLockWaitPrompt&) = delete;
  TLockWaitPrompt& operator=(const TLockWaitPrompt&) = delete;

 private:
  platform::TDataFolder& folder_;
};
