// Loaded into a program with LD_PRELOAD, ends it at once after its Nth frame
// has been handed to the screen (N from FIRST_FRAME_PRESENTS, 1 if unset),
// so that a whole run of the process measures the time to that frame.
#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>

namespace {

int PresentsLeft() {
  const char* text = std::getenv("FIRST_FRAME_PRESENTS");
  const int presents = text != nullptr ? std::atoi(text) : 1;
  return presents > 0 ? presents : 1;
}

}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
  using TPresent = void (*)(SDL_Renderer*);
  static const auto present = reinterpret_cast<TPresent>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
  static int left = PresentsLeft();
  if (present != nullptr) present(renderer);
  if (--left == 0) ::_exit(0);
}
