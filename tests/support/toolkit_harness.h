// A small program on the headless back-end for toolkit tests: a desktop, a
// status line with F1 (cmHelp) and Shift+F3 (cmClose), a fixed clock.
#pragma once

#include <memory>
#include <ostream>

#include "platform/clock.h"
#include "toolkit/headless/headless_backend.h"
#include "toolkit/headless/ui_screen.h"
#include "toolkit/program.h"
#include "toolkit/window.h"

// A command in a failed check: its number.
inline void PrintTo(TCommand command, std::ostream* os) { *os << static_cast<int>(command); }

namespace testing_support {

class THarnessProgram : public TProgram {
 public:
  THarnessProgram(TScreenBackend& backend, const platform::TClock& clock);

 protected:
  std::unique_ptr<TStatusLine> InitStatusLine(const TRect& bounds) override;
};

// Everything a toolkit test needs, built around one script.
struct TToolkitHarness {
  explicit TToolkitHarness(TUiScript script);
  platform::TFixedClock clock{{1997, 12, 21}, {10, 30, 5, 0}};
  THeadlessBackend backend;
  THarnessProgram program;
  // Runs `view` modally on the desktop and returns its ending command.
  TCommand Exec(TView& view) { return program.Desktop().ExecView(view); }
};

// Where the local point `local` of a child of `window` lands on the screen
// while `window` runs centred on the desktop.
TPoint CentredOnScreen(const TWindow& window, TPoint local);
// Where the local point `local` of a child of `window` lands on the screen
// for a window with fixed bounds on the desktop.
TPoint ClientToScreen(const TWindow& window, TPoint local);

}  // namespace testing_support
