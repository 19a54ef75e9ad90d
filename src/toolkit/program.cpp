/*
 * Feeds events to the main loop and the modal runs, and draws the screen with its stack of modal
 * views. GetEvent is the centre: it delivers a posted event, or runs a due timer, or else redraws,
 * presents and waits for input, which it then turns into double clicks, commands or help. Some of
 * these steps leave the event empty, so callers must accept evNothing. The modal stack decides
 * both the help context and the order of drawing.
 */
#include "toolkit/program.h"

#include <algorithm>
#include <cstdlib>

#include "toolkit/desktop.h"
#include "toolkit/status_line.h"

namespace {
// The longest time and, below, the largest distance on each axis between two presses that still
// make a double click.
constexpr std::uint64_t kDoubleClickMilliseconds = 400;
constexpr int kDoubleClickDistance = 4;
}  // namespace

TProgram::TProgram(TScreenBackend& backend, const platform::TClock& clock)
    : TGroup({0, 0, kScreenWidth, kScreenHeight}), backend_(backend), clock_(clock) {}

TProgram::~TProgram() = default;

// Has to run before Desktop() is used, which dereferences desktop_. The factories are virtual, so
// a call from this class's own constructor would not reach a derived program's versions.
void TProgram::InitScreen() {
  if (auto menuBar = InitMenuBar({0, 0, kScreenWidth, kMenuBarHeight})) InsertView(std::move(menuBar));
  desktop_ =
      &Insert(std::make_unique<TDesktop>(TRect{0, kMenuBarHeight, kScreenWidth, kScreenHeight - kStatusLineHeight}));
  if (auto status = InitStatusLine({0, kScreenHeight - kStatusLineHeight, kScreenWidth, kScreenHeight}))
    statusLine_ = &Insert(std::move(status));
}

std::unique_ptr<TView> TProgram::InitMenuBar(const TRect&) { return nullptr; }

std::unique_ptr<TStatusLine> TProgram::InitStatusLine(const TRect&) { return nullptr; }

void TProgram::Run() {
  SetState(sfModal, true);
  while (true) {
    TEvent event;
    GetEvent(event);
    // The event is empty after a timer callback, a close request or a help that was shown.
    if (event.What != evNothing) HandleEvent(event);
    // Tested after each event, so cmQuit ends the loop as soon as it has been handled.
    if (GetState(sfModal) == false) break;
  }
}

void TProgram::HandleEvent(TEvent& event) {
  if (event.IsCommand(cmQuit)) {
    SetState(sfModal, false);
    ClearEvent(event);
    return;
  }
  TGroup::HandleEvent(event);
}

void TProgram::SetTimer(std::uint64_t atMilliseconds, std::function<void()> onTime) {
  timer_ = TTimer{atMilliseconds, std::move(onTime)};
}

bool TProgram::RunDueTimer() {
  if (!timer_ || clock_.MonotonicMilliseconds() < timer_->At) return false;
  // Taken out first: the callback may set the next one.
  const std::function<void()> onTime = std::move(timer_->OnTime);
  timer_.reset();
  if (onTime) onTime();
  return true;
}

void TProgram::GetEvent(TEvent& event) {
  // A posted event is handed over as it is: no redraw, no conversion by the status line and no
  // double-click check.
  if (pending_) {
    event = *pending_;
    pending_.reset();
    return;
  }
  ClearEvent(event);
  // Goes back to the caller before drawing, so that a modal run ended by the callback can stop
  // first.
  if (RunDueTimer()) return;
  // Comes before Redraw, so that the frame already shows the entries for the present help context.
  if (statusLine_) statusLine_->Update(HelpCtx());
  Redraw();
  backend_.Present(screen_, *this);
  ++framesShown_;
  std::optional<std::uint64_t> timeout;
  if (timer_) {
    const std::uint64_t now = clock_.MonotonicMilliseconds();
    // The times are unsigned, so a moment already past must not be subtracted: At 1000 with now
    // 1200 gives a wait of 0, not a huge number. Without a timer the timeout stays empty.
    timeout = timer_->At > now ? timer_->At - now : 0;
  }
  event = backend_.WaitEvent(timeout);
  if (event.What == evNothing) {
    // The wait may have ended because the time came; the next call draws what the callback
    // changed.
    RunDueTimer();
    return;
  }
  if (event.IsCommand(cmWindowCloseRequest)) {
    ClearEvent(event);
    OnWindowCloseRequest();
    return;
  }
  if (event.What == evMouseDown) MarkDoubleClick(event);
  // Must come before OfferHelp, which sees only commands: a help key has to be converted to cmHelp
  // first.
  if (statusLine_) statusLine_->ConvertEvent(event);
  OfferHelp(event);
}

void TProgram::OfferHelp(TEvent& event) {
  // The help's own modal run takes its events here too: F1 there is not a
  // help of the help.
  if (!event.IsCommand(cmHelp) || showingHelp_) return;
  showingHelp_ = true;
  // The destructor resets the flag on every way out, an exception from ShowHelp included.
  struct TShowing {
    bool& Flag;
    ~TShowing() { Flag = false; }
  } showing{showingHelp_};
  if (ShowHelp(HelpCtx())) ClearEvent(event);
}

std::uint16_t TProgram::HelpCtx() const {
  // Searches from the innermost view outwards, so a box without a context of its own gets that of
  // the view beneath it.
  for (auto it = modalStack_.rbegin(); it != modalStack_.rend(); ++it)
    if ((*it)->HelpCtx() != kNoHelpContext) return (*it)->HelpCtx();
  return kNoHelpContext;
}

void TProgram::MarkDoubleClick(TEvent& event) {
  const std::uint64_t now = clock_.MonotonicMilliseconds();
  // Presses at 1000 and 1300 ms, 3 pixels apart, make a double click. The time is then forgotten,
  // so a third press at 1500 counts as a first one.
  event.DoubleClick = lastClickTime_ && now - *lastClickTime_ <= kDoubleClickMilliseconds &&
                      std::abs(event.Where.X - lastClickWhere_.X) <= kDoubleClickDistance &&
                      std::abs(event.Where.Y - lastClickWhere_.Y) <= kDoubleClickDistance;
  // A double click does not start another one.
  if (event.DoubleClick)
    lastClickTime_.reset();
  else
    lastClickTime_ = now;
  lastClickWhere_ = event.Where;
}

// Looks the view up instead of dropping the last entry, and does nothing if it isn't on the stack.
void TProgram::PopModal(TView& view) {
  const auto it = std::find(modalStack_.begin(), modalStack_.end(), &view);
  if (it != modalStack_.end()) modalStack_.erase(it);
}

void TProgram::Draw(TCanvas& canvas) { canvas.Fill(Extent(), clBlack); }

void TProgram::DrawTo(TCanvas& ownerCanvas) {
  // The canvas of the area each modal view is drawn in.
  const auto areaOf = [&](const TView& view) {
    const TGroup* owner = view.Owner();
    const TPoint origin = owner->MakeGlobal(owner->ClientOffset());
    return ownerCanvas.Sub({origin.X, origin.Y, origin.X + owner->Width(), origin.Y + owner->Height()});
  };
  // An opaque modal view is left out of what is drawn before it.
  const auto coverBy = [&](TCanvas& canvas, std::size_t from) {
    // Covers only the views from index `from` on, so a view is never hidden by itself or by those
    // beneath it.
    for (std::size_t i = from; i < modalStack_.size(); ++i) {
      const TView& view = *modalStack_[i];
      if (view.Owner() && view.GetState(sfVisible) && view.Opaque()) canvas.Cover(areaOf(view).Sub(view.Bounds()));
    }
  };
  // Covers are put on copies of the canvas, so those meant for the lower layers don't clip the
  // modal views drawn later.
  TCanvas under = ownerCanvas;
  coverBy(under, 0);
  TGroup::DrawTo(under);
  // Draws from the outermost run to the innermost, so that later views end up in front.
  for (std::size_t i = 0; i < modalStack_.size(); ++i) {
    TView* view = modalStack_[i];
    TGroup* owner = view->Owner();
    // Must precede areaOf, which dereferences the owner.
    if (!owner) continue;
    TCanvas canvas = areaOf(*view);
    TCanvas viewCanvas = canvas;
    coverBy(viewCanvas, i + 1);
    view->DrawTo(viewCanvas);
    owner->DrawChildrenAbove(canvas, i + 1);
  }
}

void TProgram::Redraw() {
  screen_.BeginFrame();
  TCanvas canvas(screen_);
  DrawTo(canvas);
}

void TProgram::PresentNow() {
  Redraw();
  backend_.Present(screen_, *this);
}

void TProgram::Describe(TViewInfo& info) const {
  TGroup::Describe(info);
  // Set after the group's description, so that this role is the one that remains.
  info.Role = "program";
}
