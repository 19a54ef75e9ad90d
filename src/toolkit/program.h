// The program: owns the screen, the menu bar, the desktop and the status line,
// the posted-event slot and the stack of modal runs.
//
// The main loop and every modal run take events from GetEvent: first the one
// posted event (PutEvent holds one; a second post before the first is taken
// replaces it), otherwise the next input from the back-end, after the whole
// screen has been redrawn. Status-line keys and clicks become commands there.
//
// F1 (cmHelp) is the program's own: GetEvent hands it to ShowHelp with the
// help context of the screen in front, and the event is gone when a help was
// shown. The status line shows the entries of that help context.
//
// One timer (SetTimer) runs its callback once the clock's monotonic time has
// come, from whatever modal run waits for input then, before the screen is
// redrawn: what it changes on the screen is shown at once, and it may end
// modal runs (a time limit that runs out).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/clock.h"
#include "toolkit/backend.h"
#include "toolkit/group.h"
#include "toolkit/screen_buffer.h"

class TStatusLine;

class TProgram : public TGroup {
 public:
  TProgram(TScreenBackend& backend, const platform::TClock& clock);
  ~TProgram() override;

  // Runs the main loop until cmQuit reaches the program's HandleEvent.
  void Run();

  void PutEvent(const TEvent& event) { pending_ = event; }
  // The number of frames handed to the back-end so far; the frame being
  // drawn is FramesShown() + 1. Keys carry the count of their moment.
  std::uint32_t FramesShown() const { return framesShown_; }
  void GetEvent(TEvent& event);

  // Runs `onTime` once, when the clock's monotonic milliseconds reach
  // `atMilliseconds`; replaces the timer set before, if any. The callback
  // may set the timer again.
  void SetTimer(std::uint64_t atMilliseconds, std::function<void()> onTime);
  void ClearTimer() { timer_.reset(); }

  TGroup& Desktop() { return *desktop_; }
  // The desktop's clipboard, as cp866 text with CR LF line breaks.
  std::string ClipboardText() { return backend_.ClipboardText(); }
  void SetClipboardText(std::string_view cp866Text) { backend_.SetClipboardText(cp866Text); }
  TStatusLine* StatusLine() { return statusLine_; }
  const platform::TClock& Clock() const { return clock_; }

  // Draws the whole screen into the screen buffer.
  void Redraw();
  // Draws the whole screen and presents it at once, for work that runs
  // without waiting for input (the screen is otherwise presented only when
  // the next input is awaited).
  void PresentNow();
  const TScreenBuffer& Screen() const { return screen_; }
  // The help context of the screen in front: that of the innermost modal
  // view that has one, kNoHelpContext when none has.
  std::uint16_t HelpCtx() const;
  // The views being run modally, outermost first.
  const std::vector<TView*>& ModalStack() const { return modalStack_; }
  TView* TopModal() const { return modalStack_.empty() ? nullptr : modalStack_.back(); }

  void HandleEvent(TEvent& event) override;
  void Draw(TCanvas& canvas) override;
  void DrawTo(TCanvas& ownerCanvas) override;
  void Describe(TViewInfo& info) const override;

  // The user closed the window. Does nothing by default.
  virtual void OnWindowCloseRequest() {}
  // Shows the help of `helpCtx` (run modally, over what is on the screen);
  // false when there is none, and cmHelp then goes on as any command. None
  // by default.
  virtual bool ShowHelp(std::uint16_t /*helpCtx*/) { return false; }

 protected:
  // Builds the menu bar, desktop and status line through the two factories
  // below; called by the derived program's constructor.
  void InitScreen();
  virtual std::unique_ptr<TView> InitMenuBar(const TRect& bounds);
  virtual std::unique_ptr<TStatusLine> InitStatusLine(const TRect& bounds);

 private:
  friend class TGroup;
  void PushModal(TView& view) { modalStack_.push_back(&view); }
  void PopModal(TView& view);
  void MarkDoubleClick(TEvent& event);
  // Runs the timer's callback when its time has come; true when it ran.
  bool RunDueTimer();
  // F1 while no help is shown: shows it and consumes the event.
  void OfferHelp(TEvent& event);

  TScreenBackend& backend_;
  const platform::TClock& clock_;
  TScreenBuffer screen_;
  std::optional<TEvent> pending_;
  struct TTimer {
    std::uint64_t At = 0;
    std::function<void()> OnTime;
  };
  std::optional<TTimer> timer_;
  std::uint32_t framesShown_ = 0;
  bool showingHelp_ = false;
  std::vector<TView*> modalStack_;
  TGroup* desktop_ = nullptr;
  TStatusLine* statusLine_ = nullptr;
  // The last mouse-down, for double clicks.
  std::optional<std::uint64_t> lastClickTime_;
  TPoint lastClickWhere_{-100, -100};
};

// Height of the status line at the bottom of the screen and of the menu bar
// at the top.
inline constexpr int kStatusLineHeight = 20;
inline constexpr int kMenuBarHeight = 3;
