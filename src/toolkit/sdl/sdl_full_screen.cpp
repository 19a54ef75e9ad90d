#include "toolkit/sdl/sdl_full_screen.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// Whether a window manager looks after the X display of `window`; true on
// other displays, whose full screen SDL manages itself.
bool WindowManagerRuns(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  Display* display = info.info.x11.display;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                        &format, &count, &after, &data);
  const bool runs = status == Success && type == XA_WINDOW && count == 1;
  if (data) XFree(data);
  return runs;
}

}  // namespace

bool TSdlFullScreen::On() const {
  return coversDisplay_ ||
         (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void TSdlFullScreen::Enter() {
  SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
  SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
  if (WindowManagerRuns(window_)) {
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  // No window manager: the window itself is moved over the whole display,
  // which the X server does at once.
  SDL_Rect display{0, 0, 0, 0};
  const int index = SDL_GetWindowDisplayIndex(window_);
  if (SDL_GetDisplayBounds(index < 0 ? 0 : index, &display) != 0) return;
  SDL_SetWindowBordered(window_, SDL_FALSE);
  SDL_SetWindowPosition(window_, display.x, display.y);
  SDL_SetWindowSize(window_, display.w, display.h);
  SDL_RaiseWindow(window_);
  coversDisplay_ = true;
}

void TSdlFullScreen::Leave() {
  if (coversDisplay_) {
    coversDisplay_ = false;
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
    SDL_SetWindowPosition(window_, windowedX_, windowedY_);
    return;
  }
  SDL_SetWindowFullscreen(window_, 0);
  // Back to the size the window had, which SDL may otherwise lose.
  SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
}
