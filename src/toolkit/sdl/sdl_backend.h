// The back-end of a real window through SDL2: a resizable window, titled as
// its program asks, that shows the 640 x 480 picture enlarged by whole factors and
// letterboxed in black, in full screen on request or after Alt+Enter (with or
// without a window manager); keys,
// typed text (converted to cp866) and the mouse (mapped back to screen
// pixels) become toolkit events.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "toolkit/backend.h"
#include "toolkit/sdl/sdl_full_screen.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

// What the program asks of its window.
struct TSdlOptions {
  std::string Title;  // UTF-8
  bool FullScreen = false;
};

class TSdlBackend;

// A window that opened, or why none could (no display, for instance).
struct TSdlOpening {
  std::unique_ptr<TSdlBackend> Backend;
  std::string Error;
};

class TSdlBackend final : public TScreenBackend {
 public:
  // Opens the window; never fails by crashing.
  static TSdlOpening Create(const TSdlOptions& options);

  // Only Create makes back-ends.
  class TPasskey {
    friend class TSdlBackend;
    TPasskey() = default;
  };
  explicit TSdlBackend(TPasskey) {}
  ~TSdlBackend() override;
  TSdlBackend(const TSdlBackend&) = delete;
  TSdlBackend& operator=(const TSdlBackend&) = delete;

  void Present(const TScreenBuffer& screen, const TProgram& program) override;
  // Blocks until the next input event; shows the last frame again when the
  // window is exposed or resized meanwhile.
  TEvent WaitEvent(std::optional<std::uint64_t> timeoutMs) override;
  // The desktop's clipboard through SDL, converted between UTF-8 and cp866.
  std::string ClipboardText() override;
  void SetClipboardText(std::string_view cp866Text) override;

  // Whether the window is in full screen (sdl_full_screen.h).
  bool FullScreen() const;

 private:
  std::string Open(const TSdlOptions& options);
  void ShowFrame();
  void ToggleFullScreen();
  // Appends the toolkit events of one SDL event to pending_.
  void Translate(const SDL_Event& event);
  void TranslateMouseButton(const SDL_Event& event);
  void TranslateMouseMotion(const SDL_Event& event);
  void TranslateMouseWheel(const SDL_Event& event);

  bool videoStarted_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  bool hasFrame_ = false;
  TSdlFullScreen fullScreen_;
  // The last key-down was a Ctrl or Alt chord: the text it produces is dropped.
  bool suppressText_ = false;
  // Mouse buttons pressed inside the picture and not yet released.
  std::uint8_t buttonsHeld_ = 0;
  std::deque<TEvent> pending_;
  std::uint32_t framesPresented_ = 0;
};
