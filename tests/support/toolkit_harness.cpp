/*
 * Builds the test program with its status line and works out where a window's points land on the
 * screen.
 */
#include "support/toolkit_harness.h"

#include "toolkit/status_line.h"

namespace testing_support {

THarnessProgram::THarnessProgram(TScreenBackend& backend, const platform::TClock& clock) : TProgram(backend, clock) {
  InitScreen();
}

std::unique_ptr<TStatusLine> THarnessProgram::InitStatusLine(const TRect& bounds) {
  return std::make_unique<TStatusLine>(bounds, std::vector<TStatusItem>{
                                                   {"~F1~-Help", kbF1, cmHelp},
                                                   {"", kbShiftF3, cmClose},
                                               });
}

// The members are built in the order the struct declares them, clock, backend, program, since each
// later one is handed the earlier ones.
TToolkitHarness::TToolkitHarness(TUiScript script) : backend(std::move(script), &clock), program(backend, clock) {}

TPoint CentredOnScreen(const TWindow& window, TPoint local) {
  // The menu bar and the status line come off the height before it is halved. Halves round down:
  // 239 spare pixels put the window at 119.
  const TPoint origin{(kScreenWidth - window.Width()) / 2,
                      kMenuBarHeight + (kScreenHeight - kMenuBarHeight - kStatusLineHeight - window.Height()) / 2};
  return origin + window.ClientOffset() + local;
}

TPoint ClientToScreen(const TWindow& window, TPoint local) {
  return TPoint{0, kMenuBarHeight} + window.Bounds().A + window.ClientOffset() + local;
}

}  // namespace testing_support
