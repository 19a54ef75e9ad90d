/*
 * Blocks SIGPIPE on construction and restores the old mask on destruction; since the mask belongs
 * to a thread, both must happen on the same one.
 */
#include "printers/sigpipe_hold.h"

#include <pthread.h>

#include <cerrno>
#include <ctime>

namespace platform {
namespace {

sigset_t PipeSignal() {
  sigset_t pipeSignal;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  return pipeSignal;
}

}  // namespace

TSigpipeHold::TSigpipeHold() {
  sigset_t pending;
  sigpending(&pending);
  pendingBefore_ = sigismember(&pending, SIGPIPE) == 1;
  const sigset_t pipeSignal = PipeSignal();
  pthread_sigmask(SIG_BLOCK, &pipeSignal, &previousMask_);
}

TSigpipeHold::~TSigpipeHold() {
  // The calls below may change errno, which the caller may still want to read after its failed
  // write.
  const int savedErrno = errno;
  if (!pendingBefore_) {
    sigset_t pending;
    sigpending(&pending);
    if (sigismember(&pending, SIGPIPE) == 1) {
      const sigset_t pipeSignal = PipeSignal();
      const timespec noWait{};
      // The zero timeout takes the pending signal without waiting.
      sigtimedwait(&pipeSignal, nullptr, &noWait);
    }
  }
  // Comes after the signal is taken: unblocked while pending, it would be delivered at once.
  pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
  errno = savedErrno;
}

}  // namespace platform
