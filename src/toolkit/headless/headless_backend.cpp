/*
 * Feeds a program from a script and remembers what it last presented. WaitEvent first runs the
 * checks and decisions at the front of the script against that screen, then hands out one event.
 * The screen and program are held by pointer, so they must stay alive as long as the back-end may
 * look at them.
 */
#include "toolkit/headless/headless_backend.h"

#include "toolkit/clipboard_text.h"
#include "toolkit/headless/ui_screen.h"

THeadlessBackend::THeadlessBackend(TUiScript script, platform::FixedClock* clock)
    : script_(std::move(script)), clock_(clock) {}

void THeadlessBackend::Present(const TScreenBuffer& screen, const TProgram& program) {
  screen_ = &screen;
  program_ = &program;
  ++frames_;
}

TEvent THeadlessBackend::WaitEvent() {
  auto& steps = script_.Steps();
  while (!steps.empty() && (steps.front().check || steps.front().decide)) {
    // Taken off the queue before it runs, so the steps a decision returns can go in at the very
    // front.
    auto step = std::move(steps.front());
    steps.pop_front();
    if (!screen_ || !program_) continue;
    const TUiScreen screen(*screen_, *program_);
    if (step.check) step.check(screen);
    if (step.decide) {
      auto next = step.decide(screen).Steps();
      // A decision returning X, Y before a remaining Z leaves X, Y, Z. The loop then goes on, so X
      // may itself be a check or a decision.
      steps.insert(steps.begin(), next.begin(), next.end());
    }
  }
  if (steps.empty())
    throw TScriptExhausted("the input script ran out while the program was still waiting for input; the screen shows:\n" +
                           DescribeScreen());
  const auto step = steps.front();
  steps.pop_front();
  // The time moves before the event is returned, so the program handles it at its scripted moment.
  if (clock_) clock_->Advance(step.delayMs);
  return step.event;
}

std::string THeadlessBackend::DescribeScreen() const {
  if (!screen_ || !program_) return "(nothing drawn yet)";
  std::string text;
  for (const auto& line : TUiScreen(*screen_, *program_).TextLines()) text += "  " + line + "\n";
  return text;
}

std::string THeadlessBackend::ClipboardText() { return ClipboardToProgram(clipboard_); }

void THeadlessBackend::SetClipboardText(std::string_view cp866Text) { clipboard_ = ClipboardFromProgram(cp866Text); }
