// A small program for the real-window tests: opens the SDL window, sends a
// request the X server refuses (mapping a window that was never made) over a
// connection of its own, closes the window and only then reads the server's
// answer. So the error arrives after SDL has shut down, as errors about the
// last requests of a closing program do, and must be passed over.
//
// Exit codes: 0 done, 3 no window, 5 no X connection of its own. Xlib's own
// handler would print the error and end the program with 1.

#include <X11/Xlib.h>

#include <cstdio>

#include "toolkit/sdl/sdl_backend.h"

int main() {
  TSdlOpening opening = TSdlBackend::Create(TSdlOptions{"late_x_error_probe", false});
  if (!opening.Backend) {
    std::fprintf(stderr, "late_x_error_probe: %s\n", opening.Error.c_str());
    return 3;
  }
  Display* own = XOpenDisplay(nullptr);
  if (!own) {
    std::fprintf(stderr, "late_x_error_probe: no X connection of its own\n");
    return 5;
  }
  // An id of this connection that names no window yet: BadWindow.
  XMapWindow(own, XAllocID(own));
  XFlush(own);
  opening.Backend.reset();
  XSync(own, False);
  XCloseDisplay(own);
  return 0;
}
