/*
 * Holds a SIGBUS handler for the length of one call and jumps out of the body when it fires. The
 * previous handler and jump target are put back on either way out, so guarded runs can nest.
 */
#include "patcher/bus_error_guard.h"

#include <setjmp.h>
#include <signal.h>

namespace patcher {

namespace {

// The jump of the innermost guarded run; the patcher is single-threaded.
sigjmp_buf* activeJump = nullptr;

void OnBusError(int) { siglongjmp(*activeJump, 1); }

}  // namespace

bool RunCatchingBusErrors(void (*body)(void* context), void* context) {
  struct sigaction action {};
  action.sa_handler = OnBusError;
  sigemptyset(&action.sa_mask);
  struct sigaction previous {};
  if (::sigaction(SIGBUS, &action, &previous) != 0) {
    body(context);
    return true;
  }
  sigjmp_buf* const outer = activeJump;
  sigjmp_buf jump;
  // Saving the signal mask lets the jump unblock SIGBUS again.
  if (sigsetjmp(jump, 1) != 0) {
    activeJump = outer;
    ::sigaction(SIGBUS, &previous, nullptr);
    return false;
  }
  activeJump = &jump;
  body(context);
  activeJump = outer;
  ::sigaction(SIGBUS, &previous, nullptr);
  return true;
}

}  // namespace patcher
