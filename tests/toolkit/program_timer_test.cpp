// The program's timer: its callback runs when the clock's time has come,
// from whatever modal run waits for input then, and what it changes is on
// the next screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/toolkit_harness.h"
#include "toolkit/colors.h"
#include "toolkit/message_box.h"
#include "toolkit/static_text.h"
#include "toolkit/status_line.h"
#include "toolkit/window.h"

using testing_support::TToolkitHarness;

namespace {

// A dialog showing a count that a timer moves on every second; Enter asks a
// question in a message box over it.
class TCountdownDialog : public TDialog {
 public:
  explicit TCountdownDialog(TProgram& program) : TDialog(600, 300, "Count"), program_(program) {
    // In a corner the message box leaves free.
    text_ = &Insert(std::make_unique<TStaticText>(TRect{10, 10, 110, 26}, "tick 0"));
  }
  void Arm() {
    program_.SetTimer(program_.Clock().MonotonicMilliseconds() + 1000, [this] {
      ticks.push_back(program_.Clock().MonotonicMilliseconds());
      text_->SetText("tick " + std::to_string(ticks.size()));
      if (ticks.size() < 3) Arm();
    });
  }
  bool OnEnter() override {
    answer = MessageBox(program_, "Sure?", mfConfirmation | mfYesNo);
    return true;
  }
  std::vector<std::uint64_t> ticks;
  TCommand answer{};

 private:
  TProgram& program_;
  TStaticText* text_;
};

TEST(ProgramTimer, RunsOnTimeBetweenKeysAndInsideANestedRunAndItsChangeIsOnTheNextScreen) {
  std::vector<std::string> shown;
  const auto note = [&](const TUiScreen& screen) {
    shown.push_back(std::string(screen.Shows("Sure?") ? "box, " : "") + (screen.Shows("tick 2") ? "2" : "not 2"));
  };
  TUiScript script;
  script.Wait(500)
      .Key(kbEnter)  // at 1500: the box; the first tick came at 1000, between the two
      .Check(note)
      .Wait(499)
      .Check(note)
      .Wait(1)  // at 2000 the second tick, while the box waits
      .Check(note)
      .Wait(1000)  // the third
      .Key(kbEsc)
      .Key(kbEsc);
  TToolkitHarness h(std::move(script));
  TCountdownDialog dialog(h.program);
  dialog.Arm();
  EXPECT_EQ(h.Exec(dialog), cmCancel);
  EXPECT_EQ(dialog.ticks, (std::vector<std::uint64_t>{1000, 2000, 3000}));
  EXPECT_EQ(dialog.answer, cmCancel);
  EXPECT_EQ(shown, (std::vector<std::string>{"box, not 2", "box, not 2", "box, 2"}));
  EXPECT_TRUE(h.backend.Finished());
}

TEST(ProgramTimer, ItMayEndEveryModalRun) {
  TToolkitHarness h(TUiScript().Key(kbEnter).Wait(60000));
  TCountdownDialog dialog(h.program);
  h.program.SetTimer(3000, [&] {
    const std::vector<TView*> runs = h.program.ModalStack();
    for (auto it = runs.rbegin(); it != runs.rend(); ++it) (*it)->EndModal(cmNo);
  });
  EXPECT_EQ(h.Exec(dialog), cmNo);
  EXPECT_EQ(dialog.answer, cmNo);
  EXPECT_EQ(h.clock.MonotonicMilliseconds(), 3000u);
  EXPECT_TRUE(h.program.ModalStack().empty());
  EXPECT_FALSE(h.backend.Finished());  // the rest of the wait was not needed
}

TEST(ProgramTimer, TheStatusLineShowsItsInformationAtTheRightEnd) {
  bool seen = false;
  TToolkitHarness h(TUiScript()
                        .Check([&](const TUiScreen& screen) {
                          seen = true;
                          // The last four characters in the warning colour, a run of their own.
                          EXPECT_TRUE(screen.Shows("Ivanov (5A)"));
                          EXPECT_TRUE(screen.Shows("0:09"));
                          const TViewInfo tree = screen.Tree();
                          const TViewInfo* status = FindView(tree, "status");
                          ASSERT_NE(status, nullptr);
                          EXPECT_EQ(status->Text, "Ivanov (5A)  0:09");
                          // Right-aligned: the red tail ends 8 pixels before the right edge (the
                          // entries, hot keys in red, are at the left).
                          int redLeft = kScreenWidth, redRight = -1;
                          for (int y = kScreenHeight - kStatusLineHeight; y < kScreenHeight; ++y)
                            for (int x = kScreenWidth / 2; x < kScreenWidth; ++x)
                              if (screen.Buffer().At(x, y) == clRed) {
                                redLeft = std::min(redLeft, x);
                                redRight = std::max(redRight, x);
                              }
                          EXPECT_GE(redLeft, kScreenWidth - 8 - 4 * kCellWidth);
                          EXPECT_LT(redRight, kScreenWidth - 8);
                          EXPECT_GT(redRight, kScreenWidth - 8 - kCellWidth);
                        })
                        .Key(kbEsc));
  h.program.StatusLine()->SetInfo("Ivanov (5A)  0:09", 4);
  TCountdownDialog dialog(h.program);
  h.Exec(dialog);
  EXPECT_TRUE(seen);
}

}  // namespace
