// A script of user input for the headless back-end: keys, typed text, clicks
// and checks. Checks run between two events, after the screen was redrawn.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "toolkit/events.h"

class TUiScreen;

class TUiScript {
 public:
  using TCheckFn = std::function<void(const TUiScreen&)>;
  using TDecideFn = std::function<TUiScript(const TUiScreen&)>;

  TUiScript& Key(std::uint16_t keyCode);
  // A key pressed right after the key before it, before the program could
  // show what that key did (typed ahead while it was busy), and a key
  // repeating while held down.
  TUiScript& KeyAhead(std::uint16_t keyCode);
  TUiScript& KeyRepeat(std::uint16_t keyCode);
  // One typed cp866 character.
  TUiScript& Char(std::uint8_t cp866Char);
  // Types UTF-8 text character by character; characters cp866 lacks are not typed.
  TUiScript& Type(std::string_view utf8);
  TUiScript& Click(TPoint where);
  TUiScript& DoubleClick(TPoint where);
  // The left button goes down, or up, at `where`.
  TUiScript& Press(TPoint where);
  TUiScript& Release(TPoint where);
  // The pointer moves to `where`, with `buttons` held.
  TUiScript& Move(TPoint where, std::uint8_t buttons = 0);
  // The mouse wheel turns `notches` with the pointer at `where`: positive
  // away from the user (scrolling up), negative towards.
  TUiScript& Wheel(TPoint where, int notches);
  TUiScript& CloseWindow();
  // Time passes without input: `milliseconds` on the clock given to the
  // back-end, as if the user sat still.
  TUiScript& Wait(std::uint64_t milliseconds);
  TUiScript& Check(TCheckFn check);
  // Looks at the screen and returns the steps to take next, which run before
  // the rest of the script (to pick, say, a list entry wherever it landed).
  TUiScript& Decide(TDecideFn decide);

  struct TStep {
    TEvent Event;  // evNothing for a check
    TCheckFn Check;
    TDecideFn Decide;
    std::uint64_t DelayMs;    // time that passes before the event
    bool TypedAhead = false;  // pressed with the key before it
  };
  std::deque<TStep>& Steps() { return steps_; }
  bool Empty() const { return steps_.empty(); }

 private:
  TUiScript& Add(const TEvent& event, std::uint64_t delayMs = 1000);
  std::deque<TStep> steps_;
};
