/*
 * Builds the queue of steps that the headless back-end consumes. Each builder appends to the end
 * and returns the script, so calls can be chained. An input step holds an event and the time that
 * passes before it; check and decide steps hold a function and no delay.
 */
#include "toolkit/headless/ui_script.h"

#include "platform/cp866.h"
#include "toolkit/backend.h"

TUiScript& TUiScript::Add(const TEvent& event, std::uint64_t delayMs) {
  steps_.push_back({event, nullptr, nullptr, delayMs});
  return *this;
}

TUiScript& TUiScript::Key(std::uint16_t keyCode) { return Add(TEvent::Key(keyCode)); }

TUiScript& TUiScript::KeyAhead(std::uint16_t keyCode) {
  Add(TEvent::Key(keyCode), 30);
  // Add has just put the step at the back, so the mark lands on this key.
  steps_.back().TypedAhead = true;
  return *this;
}

TUiScript& TUiScript::KeyRepeat(std::uint16_t keyCode) {
  TEvent key = TEvent::Key(keyCode);
  key.Repeat = true;
  return Add(key, 30);
}

TUiScript& TUiScript::Char(std::uint8_t cp866Char) { return Add(TEvent::Char(cp866Char)); }

TUiScript& TUiScript::Type(std::string_view utf8) {
  // Each character is a step with the default delay: "abc" takes 3000 ms on the clock.
  for (const char c : cp866::FromUtf8(utf8)) Char(static_cast<std::uint8_t>(c));
  return *this;
}

TUiScript& TUiScript::Press(TPoint where) { return Add(TEvent::Mouse(evMouseDown, where)); }

TUiScript& TUiScript::Release(TPoint where) { return Add(TEvent::Mouse(evMouseUp, where, 0), 50); }

TUiScript& TUiScript::Click(TPoint where) { return Press(where).Release(where); }

TUiScript& TUiScript::DoubleClick(TPoint where) {
  Click(where);
  // The second press comes 150 ms after the first: 50 to the release and 100 more.
  Add(TEvent::Mouse(evMouseDown, where), 100);
  return Add(TEvent::Mouse(evMouseUp, where, 0), 50);
}

TUiScript& TUiScript::Wheel(TPoint where, int notches) { return Add(TEvent::WheelEvent(where, notches), 20); }

TUiScript& TUiScript::Move(TPoint where, std::uint8_t buttons) {
  return Add(TEvent::Mouse(evMouseMove, where, buttons), 20);
}

TUiScript& TUiScript::CloseWindow() { return Add(TEvent::CommandEvent(cmWindowCloseRequest)); }

// The empty event comes once the delay is used up: with timeouts of 400, a wait of 1000 passes as
// 400, 400 and 200.
TUiScript& TUiScript::Wait(std::uint64_t milliseconds) { return Add(TEvent{}, milliseconds); }

TUiScript& TUiScript::Check(TCheckFn check) {
  steps_.push_back({TEvent{}, std::move(check), nullptr, 0});
  return *this;
}

TUiScript& TUiScript::Decide(TDecideFn decide) {
  steps_.push_back({TEvent{}, nullptr, std::move(decide), 0});
  return *this;
}
