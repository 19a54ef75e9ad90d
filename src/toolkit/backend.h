// The one interface between the toolkit and the outside world: present a
// finished frame, wait for the next input event, and reach the desktop's
// clipboard.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/events.h"
#include "toolkit/screen_buffer.h"

class TProgram;

// Delivered by a back-end when the user closes the window; the program hands
// it to TProgram::OnWindowCloseRequest instead of to a view.
inline constexpr TCommand cmWindowCloseRequest{0xFFF0};

class TScreenBackend {
 public:
  virtual ~TScreenBackend() = default;
  // Shows the frame the program has just drawn.
  virtual void Present(const TScreenBuffer& screen, const TProgram& program) = 0;
  // Blocks until the next input event, or, when `timeoutMs` is given, for at
  // most that many milliseconds: an event of evNothing then says that the
  // time passed without input. A key event carries in `frame` the number of
  // frames presented before the key was pressed.
  virtual TEvent WaitEvent(std::optional<std::uint64_t> timeoutMs) = 0;
  // The text on the desktop's clipboard as cp866 with CR LF line breaks
  // (clipboard_text.h); empty when there is none.
  virtual std::string ClipboardText() = 0;
  // Puts cp866 text (CR LF line breaks) on the desktop's clipboard.
  virtual void SetClipboardText(std::string_view cp866Text) = 0;
};
