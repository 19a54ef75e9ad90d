// Writes to a pipe without a reader fail with EPIPE instead of ending the
// program with SIGPIPE while a TSigpipeHold lives: the signal is blocked in
// this thread, and one that the writes raised meanwhile is taken back when
// the hold ends. A signal that was pending before stays pending.
#pragma once

#include <signal.h>

namespace platform {

class TSigpipeHold {
 public:
  TSigpipeHold();
  ~TSigpipeHold();
  TSigpipeHold(const TSigpipeHold&) = delete;
  TSigpipeHold& operator=(const TSigpipeHold&) = delete;

 private:
  sigset_t previousMask_;
  bool pendingBefore_ = false;
};

}  // namespace platform
