/*
 * Runs dialogs against scripted input and checks what a modal run returns and leaves behind. A
 * script is built first and handed to the harness, whose Exec runs the dialog until something
 * calls EndModal with a real command; that command is what Exec returns. Checks placed in a script
 * look at the screen in the middle of a run, so they copy what they need into locals that are
 * compared after Exec. The tests also cover the empty modal stack after a run, nested runs, a
 * script that is too short, and how a long title is cut.
 */
#include <gtest/gtest.h>

#include "support/toolkit_harness.h"
#include "toolkit/window.h"

using testing_support::TToolkitHarness;

namespace {

// A dialog that ends with the number typed as a digit, and remembers the
// commands it is sent.
class TDigitDialog : public TDialog {
 public:
  TDigitDialog() : TDialog(200, 60, "Digits", wfClose) {}
  void HandleEvent(TEvent& event) override {
    if (event.What == evKeyDown && event.CharCode >= '1' && event.CharCode <= '9') {
      EndModal(TCommand{static_cast<std::uint16_t>(event.CharCode - '0')});
      ClearEvent(event);
      return;
    }
    // A '0' is consumed without ending the run, so in the script '0', '7' the dialog is still
    // there for the '7' and the result is 7.
    if (event.What == evKeyDown && event.CharCode == '0') {
      EndModal(TCommand{});  // no command never ends a run
      ClearEvent(event);
      return;
    }
    if (event.What == evCommand && static_cast<int>(event.Command) >= 100) seen.push_back(event.Command);
    TDialog::HandleEvent(event);
  }
  std::vector<TCommand> seen;
};

}  // namespace

TEST(ModalRun, ReturnsTheEndingCommand) {
  struct Case {
    const char* name;
    TUiScript script;
    TCommand expected;
  };
  Case cases[] = {
      {"digit", TUiScript().Char('0').Char('7'), TCommand{7}},
      {"esc", TUiScript().Key(kbEsc), cmCancel},
      {"close key", TUiScript().Key(kbShiftF3), cmCancel},
      {"help does nothing", TUiScript().Key(kbF1).Char('3'), TCommand{3}},
  };
  for (auto& c : cases) {
    // The script is moved out of the table, which is why the cases are not const and each can run
    // just once.
    TToolkitHarness h(std::move(c.script));
    TDigitDialog dialog;
    EXPECT_EQ(h.Exec(dialog), c.expected) << c.name;
    EXPECT_TRUE(h.backend.Finished()) << c.name;
    EXPECT_TRUE(h.program.ModalStack().empty()) << c.name;
  }
}

TEST(ModalRun, CloseBoxClickCancels) {
  TDigitDialog dialog;
  // Centred on the desktop (y 3 to 460); the close box is at the left of the title bar.
  const TPoint closeBox{(640 - dialog.Width()) / 2 + 8, 3 + (457 - dialog.Height()) / 2 + 8};
  TToolkitHarness h(TUiScript().Click(closeBox));
  EXPECT_EQ(h.Exec(dialog), cmCancel);
}

TEST(ModalRun, PostedEventSlotKeepsOnlyTheLastPost) {
  TToolkitHarness h(TUiScript().Char('1'));
  TDigitDialog dialog;
  // Both commands are posted before the run starts and both pass the dialog's limit of 100, so a
  // queue would leave two entries in seen.
  h.program.PutEvent(TEvent::CommandEvent(TCommand{100}));
  h.program.PutEvent(TEvent::CommandEvent(TCommand{200}));
  EXPECT_EQ(h.Exec(dialog), TCommand{1});
  EXPECT_EQ(dialog.seen, std::vector<TCommand>{TCommand{200}});
}

TEST(ModalRun, NestedRunsReturnInOrderAndChecksSeeTheTopView) {
  std::string titleSeen;
  TToolkitHarness h(
      TUiScript().Char('5').Check([&](const TUiScreen& s) { titleSeen = s.ModalTitle(); }).Char('2').Char('4'));
  struct TOuter : TDigitDialog {
    TCommand inner{};
    void HandleEvent(TEvent& event) override {
      if (event.What == evKeyDown && event.CharCode == '5') {
        ClearEvent(event);
        struct TInner : TDialog {
          TInner() : TDialog(100, 40, "Inner") {}
          void HandleEvent(TEvent& e) override {
            if (e.What == evKeyDown && e.CharCode == '2') EndModal(TCommand{22});
            TDialog::HandleEvent(e);
          }
        } dialog;
        // This call returns when the inner dialog ends, so the outer handler is still on the stack
        // meanwhile. The check and the '2' therefore belong to the inner run, which gives 22, and
        // the '4' ends the outer one.
        inner = Owner()->ExecView(dialog);
        return;
      }
      TDigitDialog::HandleEvent(event);
    }
  } outer;
  EXPECT_EQ(h.Exec(outer), TCommand{4});
  EXPECT_EQ(outer.inner, TCommand{22});
  EXPECT_EQ(titleSeen, "Inner");
}

TEST(ModalRun, ScriptThatRunsOutFailsClearly) {
  TToolkitHarness h(TUiScript().Char('0'));
  TDigitDialog dialog;
  try {
    h.Exec(dialog);
    FAIL() << "the run should not end";
  } catch (const TScriptExhausted& e) {
    // The message has to name the dialog that was still waiting, here by its title.
    EXPECT_NE(std::string(e.what()).find("Digits"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(h.program.ModalStack().empty());
}

TEST(WindowTitle, AWideTitleStopsBeforeTheCloseBoxAndTheBorder) {
  struct Case {
    std::uint8_t flags;
    std::size_t shown;  // characters of the title on the screen
  };
  // A window 100 pixels wide: the bar holds 11 characters, 9 beside a close box.
  for (const Case c : {Case{0, 11}, Case{wfClose, 9}}) {
    TDialog dialog(TRect{50, 50, 150, 120}, std::string(40, 'T'), c.flags);
    std::vector<std::string> lines, cut;
    TToolkitHarness h(TUiScript()
                          .Check([&](const TUiScreen& s) {
                            lines = s.TextLines();
                            cut = s.CutTextLines();
                          })
                          .Key(kbEsc));
    h.Exec(dialog);
    // Whole lines are compared, so a title one character longer or shorter than expected is not
    // found.
    EXPECT_NE(std::find(lines.begin(), lines.end(), std::string(c.shown, 'T')), lines.end()) << int{c.flags};
    EXPECT_TRUE(cut.empty()) << int{c.flags};
  }
}
