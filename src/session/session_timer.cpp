/*
 * Keeps a session's time and shows it in the status line. Tick shows the time left and sets the
 * program's timer for the next Tick, until the time is up or Stop clears the timer. Without a
 * limit it shows the name once and sets no timer.
 */
#include "session/session_timer.h"

#include <algorithm>
#include <vector>

#include "session/test_choices.h"
#include "toolkit/status_line.h"

namespace {
constexpr std::uint64_t kWarnedSeconds = 60;
}  // namespace

TSessionTimer::TSessionTimer(TProgram& program, std::string who, std::optional<std::uint64_t> secondsAllowed)
    : program_(program),
      who_(std::move(who)),
      start_(program.Clock().MonotonicMilliseconds()),
      runsBefore_(program.ModalStack().size()) {
  if (secondsAllowed) allowedMilliseconds_ = *secondsAllowed * 1000;
  Tick();
}

TSessionTimer::~TSessionTimer() {
  Stop();
  if (TStatusLine* status = program_.StatusLine()) status->SetInfo({});
}

void TSessionTimer::Stop() {
  if (stopped_) return;
  stopped_ = true;
  // The waiting callback holds this object's address, so it must be gone before the object is.
  if (allowedMilliseconds_) program_.ClearTimer();
}

std::uint64_t TSessionTimer::ElapsedMilliseconds() const {
  const std::uint64_t elapsed = program_.Clock().MonotonicMilliseconds() - start_;
  // The cap also keeps the subtraction in Tick from going below zero when a tick comes late.
  return allowedMilliseconds_ ? std::min(elapsed, *allowedMilliseconds_) : elapsed;
}

std::uint64_t TSessionTimer::SecondsUsed() const { return ElapsedMilliseconds() / 1000; }

void TSessionTimer::Tick() {
  TStatusLine* status = program_.StatusLine();
  if (!allowedMilliseconds_) {
    if (status) status->SetInfo(who_);
    return;
  }
  // With 90 seconds allowed and 29500 ms gone, 60500 ms are left and shown as 61 seconds; the next
  // tick is set for 30000 ms, when 60 is due.
  const std::uint64_t left = *allowedMilliseconds_ - ElapsedMilliseconds();
  // A part of a second counts as a second: 0:00 is shown only when the time is up.
  const std::uint64_t leftSeconds = (left + 999) / 1000;
  const std::string time = TimeLeftText(leftSeconds);
  if (status)
    status->SetInfo(who_.empty() ? time : who_ + "  " + time, leftSeconds <= kWarnedSeconds ? time.size() : 0);
  if (left == 0) {
    timeIsUp_ = true;
    stopped_ = true;
    // Ended innermost first: a box over the item, then the item.
    const std::vector<TView*> runs = program_.ModalStack();
    for (std::size_t i = runs.size(); i > runsBefore_; --i) runs[i - 1]->EndModal(cmCancel);
    return;
  }
  // The moment the shown seconds change next.
  program_.SetTimer(start_ + *allowedMilliseconds_ - (leftSeconds - 1) * 1000, [this] { Tick(); });
}
