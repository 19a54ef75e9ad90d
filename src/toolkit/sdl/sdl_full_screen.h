// Full screen for the SDL window, with or without a window manager: where one
// looks after the display, SDL's own full screen of the desktop; on an X
// display without one (a kiosk PC on bare X), where nobody would honour SDL's
// request and the window would keep its size, the window itself is moved over
// the whole display. Leaving gives the window back the size and the place it
// had.
#pragma once

struct SDL_Window;

class TSdlFullScreen {
 public:
  explicit TSdlFullScreen(SDL_Window* window = nullptr) : window_(window) {}

  bool On() const;
  void Enter();
  void Leave();

 private:
  SDL_Window* window_;
  // The window's size and place outside full screen.
  int windowedWidth_ = 0;
  int windowedHeight_ = 0;
  int windowedX_ = 0;
  int windowedY_ = 0;
  // In full screen on bare X: the window covers the display by its own size.
  bool coversDisplay_ = false;
};
