// The back-end for tests: the screen stays in memory and input comes from a
// script. A script that runs out while the program still waits for input ends
// the run with TScriptExhausted, so a test fails with a message instead of
// hanging.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "toolkit/backend.h"
#include "toolkit/headless/ui_script.h"

class TScriptExhausted : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class THeadlessBackend final : public TScreenBackend {
 public:
  // When a clock is given, each scripted event moves its monotonic time on, so
  // only scripted double clicks count as double clicks.
  explicit THeadlessBackend(TUiScript script, platform::TFixedClock* clock = nullptr);

  void Present(const TScreenBuffer& screen, const TProgram& program) override;
  // With a clock, a wait that ends before the next step's delay has passed
  // moves the clock on by the wait alone and leaves the rest of the delay to
  // the step (a timer on the program's clock fires in between).
  TEvent WaitEvent(std::optional<std::uint64_t> timeoutMs) override;
  // An in-memory clipboard that holds UTF-8, as a desktop's does; the
  // program's side goes through the same conversions as in a real window.
  std::string ClipboardText() override;
  void SetClipboardText(std::string_view cp866Text) override;
  const std::string& DesktopClipboard() const { return clipboard_; }
  void SetDesktopClipboard(std::string utf8) { clipboard_ = std::move(utf8); }

  // Whether every step of the script was used.
  bool Finished() const { return script_.Empty(); }
  std::size_t FramesPresented() const { return frames_; }
  // Every text that some frame showed only in part (a glyph cut by the edge
  // of its view), once each, after the title of the modal window it was in.
  const std::vector<std::string>& CutTextSeen() const { return cutTextSeen_; }

 private:
  std::string DescribeScreen() const;
  TUiScript script_;
  platform::TFixedClock* clock_;
  const TScreenBuffer* screen_ = nullptr;
  const TProgram* program_ = nullptr;
  std::size_t frames_ = 0;
  std::uint32_t lastKeyFrame_ = 0;  // the frames shown when the last key not typed ahead came
  std::vector<std::string> cutTextSeen_;
  std::string clipboard_;
};
