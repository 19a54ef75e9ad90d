/*
 * Feeds a program its input from a script and shows the script what the program drew. Each
 * presented frame leaves pointers to the screen buffer and the program, from which later waits
 * build the screen for check and decide steps, so both objects must outlive those waits. A wait
 * first runs the checks and decisions at the head of the script, then hands over one event.
 */
#include "toolkit/headless/headless_backend.h"

#include <algorithm>

#include "toolkit/clipboard_text.h"
#include "toolkit/headless/ui_screen.h"

THeadlessBackend::THeadlessBackend(TUiScript script, platform::TFixedClock* clock)
    : script_(std::move(script)), clock_(clock) {}

void THeadlessBackend::Present(const TScreenBuffer& screen, const TProgram& program) {
  screen_ = &screen;
  program_ = &program;
  ++frames_;
  const TUiScreen shown(screen, program);
  for (const std::string& cut : shown.CutTextLines()) {
    const std::string seen = shown.ModalTitle() + ": " + cut;
    if (std::find(cutTextSeen_.begin(), cutTextSeen_.end(), seen) == cutTextSeen_.end()) cutTextSeen_.push_back(seen);
  }
}

TEvent THeadlessBackend::WaitEvent(std::optional<std::uint64_t> timeoutMs) {
  auto& steps = script_.Steps();
  while (!steps.empty() && (steps.front().Check || steps.front().Decide)) {
    // Taken off the queue before it runs, so that the steps a decision returns land at the head,
    // where this loop goes on with them.
    auto step = std::move(steps.front());
    steps.pop_front();
    if (!screen_ || !program_) continue;
    const TUiScreen screen(*screen_, *program_);
    if (step.Check) step.Check(screen);
    if (step.Decide) {
      auto next = step.Decide(screen).Steps();
      steps.insert(steps.begin(), next.begin(), next.end());
    }
  }
  if (steps.empty())
    throw TScriptExhausted(
        "the input script ran out while the program was still waiting for input; the screen shows:\n" +
        DescribeScreen());
  // With a delay of 1000 and a timeout of 300, the clock moves 300, the step keeps 700 and the
  // caller gets an empty event.
  if (clock_ && timeoutMs && steps.front().DelayMs > *timeoutMs) {
    clock_->Advance(*timeoutMs);
    steps.front().DelayMs -= *timeoutMs;
    return TEvent{};
  }
  auto step = steps.front();
  steps.pop_front();
  if (clock_) clock_->Advance(step.DelayMs);
  if (step.Event.What == evKeyDown) {
    // A key typed ahead was pressed together with the last key before it.
    if (!step.TypedAhead) lastKeyFrame_ = static_cast<std::uint32_t>(frames_);
    // A key typed ahead carries the frame number of the key before it.
    step.Event.Frame = lastKeyFrame_;
  }
  return step.Event;
}

std::string THeadlessBackend::DescribeScreen() const {
  if (!screen_ || !program_) return "(nothing drawn yet)";
  std::string text;
  for (const auto& line : TUiScreen(*screen_, *program_).TextLines()) text += "  " + line + "\n";
  return text;
}

std::string THeadlessBackend::ClipboardText() { return ClipboardToProgram(clipboard_); }

void THeadlessBackend::SetClipboardText(std::string_view cp866Text) { clipboard_ = ClipboardFromProgram(cp866Text); }
