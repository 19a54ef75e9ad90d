// The order in which events reach views, written at the top of group.h.
#include <gtest/gtest.h>

#include "support/toolkit_harness.h"
#include "toolkit/button.h"
#include "toolkit/input_line.h"
#include "toolkit/message_box.h"
#include "toolkit/window.h"

using testing_support::CentredOnScreen;
using testing_support::TToolkitHarness;

namespace {

// A view that notes every event it is given and consumes it when told to.
class TRecorder : public TView {
 public:
  // The log is held by reference and shared by the recorders of a test, so one list shows the
  // order across views. It has to outlive the dialog that owns them.
  TRecorder(const TRect& bounds, std::string name, std::vector<std::string>& log, bool consumes)
      : TView(bounds), name_(std::move(name)), log_(log), consumes_(consumes) {}
  void HandleEvent(TEvent& event) override {
    // Whatever is not one of the four kinds named here is logged as a command.
    const char* what = event.What == evKeyDown     ? "key"
                       : event.What == evMouseDown ? "down"
                       : event.What == evMouseUp   ? "up"
                       : event.What == evMouseMove ? "move"
                                                   : "command";
    // Noted before the event may be cleared, so a view that consumes an event still shows up in
    // the log.
    log_.push_back(name_ + ":" + what);
    if (consumes_) ClearEvent(event);
  }

 private:
  std::string name_;
  std::vector<std::string>& log_;
  bool consumes_;
};

constexpr TCommand cmOther{7}, cmHundred{100};

// A dialog that ends with the command 100 when it reaches it.
struct TEndsOn100 : TDialog {
  // EndModal makes 100 the result of Exec, so a test can tell from the return value whether the
  // command got as far as the dialog. Other events keep the usual dialog handling, Esc included.
  TEndsOn100() : TDialog(300, 200, "Routing") {}
  void HandleEvent(TEvent& event) override {
    if (event.IsCommand(cmHundred)) {
      EndModal(cmHundred);
      ClearEvent(event);
      return;
    }
    TDialog::HandleEvent(event);
  }
};

}  // namespace

// Neither event is consumed by the focused view, so both travel on through the post-process
// children in the order of insertion until post2 clears them.
TEST(EventRouting, KeysAndCommandsGoToTheFocusedChildThenToPostProcessChildrenInOrder) {
  std::vector<std::string> log;
  TEndsOn100 dialog;
  auto& focused = dialog.Insert(std::make_unique<TRecorder>(TRect{0, 0, 10, 10}, "focused", log, false));
  focused.SetOptions(ofSelectable, true);
  for (const char* name : {"post1", "post2", "post3"}) {
    // name[4] is the digit: "post2" is the one that consumes.
    auto& post = dialog.Insert(std::make_unique<TRecorder>(TRect{20, 0, 30, 10}, name, log, name[4] == '2'));
    post.SetOptions(ofPostProcess, true);
  }
  dialog.Insert(std::make_unique<TRecorder>(TRect{40, 0, 50, 10}, "plain", log, false));
  focused.Focus();
  // The script has nothing that ends the dialog, so the run stops by throwing once the 'x' has
  // been handled. The log is complete by then.
  TToolkitHarness h(TUiScript().Char('x'));
  // Queued before the run starts, which is why the command stands ahead of the key in the log.
  h.program.PutEvent(TEvent::CommandEvent(cmOther));
  EXPECT_THROW(h.Exec(dialog), TScriptExhausted);
  // post2 consumes, so post3 sees nothing; a plain child sees neither.
  EXPECT_EQ(log, (std::vector<std::string>{"focused:command", "post1:command", "post2:command", "focused:key",
                                           "post1:key", "post2:key"}));
}

TEST(EventRouting, TheMouseGoesToTheTopmostChildAndStaysWithItUntilTheRelease) {
  std::vector<std::string> log;
  TEndsOn100 dialog;
  // The two areas share the square from 50 to 100, and the later insertion lies on top. Both views
  // consume, so an event that reached the wrong one would not show up under the right name.
  dialog.Insert(std::make_unique<TRecorder>(TRect{0, 0, 100, 100}, "below", log, true));
  dialog.Insert(std::make_unique<TRecorder>(TRect{50, 50, 150, 150}, "above", log, true));
  const TPoint overlap = CentredOnScreen(dialog, {60, 60});
  const TPoint belowOnly = CentredOnScreen(dialog, {10, 10});
  const TPoint neither = CentredOnScreen(dialog, {200, 20});
  TToolkitHarness h(TUiScript()
                        .Click(overlap)    // both are under it: the one on top
                        .Press(belowOnly)  // down on "below", then dragged over "above"
                        .Move(overlap, mbLeftButton)
                        .Release(neither)
                        .Move(overlap)  // no button: the child under the pointer again
                        .Key(kbEsc));
  EXPECT_EQ(h.Exec(dialog), cmCancel);
  // Click gives down and up. After the press at (10, 10), the move over "above" and the release
  // outside both views still go to "below"; the last move has no button held and goes to "above".
  EXPECT_EQ(log,
            (std::vector<std::string>{"above:down", "above:up", "below:down", "below:move", "below:up", "above:move"}));
}

TEST(EventRouting, AButtonReleasedElsewhereIsNotPressed) {
  // The button sends command 100, which the base class turns into the result of Exec. Had either
  // half gesture pressed it, the first run would return cmHundred and not cmCancel.
  struct TConfirm : TEndsOn100 {
    TConfirm() { button = &Insert(std::make_unique<TButton>(TRect{10, 10, 90, 30}, "Yes", cmHundred, false)); }
    TButton* button;
  } dialog;
  const TPoint onButton = CentredOnScreen(dialog, {50, 20});
  const TPoint off = CentredOnScreen(dialog, {200, 150});
  TToolkitHarness h(TUiScript()
                        .Press(onButton)
                        .Release(off)  // backed out: nothing
                        .Press(off)
                        .Release(onButton)  // went down elsewhere: nothing
                        .Key(kbEsc));
  EXPECT_EQ(h.Exec(dialog), cmCancel);
  // The counterpart: down and up on the same button do press it. No Esc is needed, as the command
  // ends the run.
  TToolkitHarness again(TUiScript().Press(onButton).Release(onButton));
  EXPECT_EQ(again.Exec(dialog), cmHundred);
}

TEST(EventRouting, OnlyTheInnermostModalRunShowsAFocus) {
  struct TWithLine : TDialog {
    TWithLine() : TDialog(300, 100, "Outer") {
      line = &Insert(std::make_unique<TInputLine>(TRect{10, 10, 200, 26}, 10));
      line->Focus();
    }
    void HandleEvent(TEvent& event) override {
      if (event.IsKey(kbF2)) {
        // Consumed before the box opens, because MessageBox runs a modal loop of its own and
        // returns here after the box is closed.
        ClearEvent(event);
        MessageBox(*Program(), "Inner", mfInformation | mfOKButton);
        return;
      }
      TDialog::HandleEvent(event);
    }
    TInputLine* line;
  } dialog;
  // Both start as the opposite of what is expected, so a check that did not run fails the test.
  bool focusedAlone = false, focusedUnderBox = true;
  TToolkitHarness h(TUiScript()
                        .Check([&](const TUiScreen&) { focusedAlone = dialog.line->HasFocus(); })
                        .Key(kbF2)
                        .Check([&](const TUiScreen&) { focusedUnderBox = dialog.line->HasFocus(); })
                        .Key(kbEnter)
                        .Key(kbEsc));
  EXPECT_EQ(h.Exec(dialog), cmCancel);
  EXPECT_TRUE(focusedAlone);
  EXPECT_FALSE(focusedUnderBox);
}

TEST(EventRouting, ADialogSeesItsKeysBeforeItsControls) {
  // Enter goes to the dialog's hook first; a hook that leaves it passes it on
  // to the focused control. Esc and Tab never reach the controls.
  struct THooked : TDialog {
    THooked(bool takesEnter, std::vector<std::string>& seen)
        : TDialog(300, 200, "Hooks"), takes(takesEnter), log(seen) {}
    // The result decides the key's fate: true means taken, false lets it go on to the focused
    // control.
    bool OnEnter() override {
      log.push_back("dialog:enter");
      return takes;
    }
    void OnEscape() override {
      log.push_back("dialog:esc");
      // Ends with cmNo where a plain dialog gives cmCancel, so the result of Exec also proves that
      // this hook ran.
      EndModal(cmNo);
    }
    bool takes;
    std::vector<std::string>& log;
  };
  for (const bool takes : {true, false}) {
    std::vector<std::string> log;
    THooked dialog(takes, log);
    // The control consumes whatever it gets, so the log separates what the dialog kept from what
    // it passed on.
    auto& focused = dialog.Insert(std::make_unique<TRecorder>(TRect{0, 0, 10, 10}, "control", log, true));
    focused.SetOptions(ofSelectable, true);
    focused.Focus();
    TToolkitHarness h(TUiScript().Key(kbEnter).Key(kbTab).Char('x').Key(kbEsc));
    EXPECT_EQ(h.Exec(dialog), cmNo);
    // Tab leaves no entry in either list. With the hook taking Enter, the single control:key is
    // the 'x'; otherwise Enter comes first and the 'x' second.
    const std::vector<std::string> expected =
        takes ? std::vector<std::string>{"dialog:enter", "control:key", "dialog:esc"}
              : std::vector<std::string>{"dialog:enter", "control:key", "control:key", "dialog:esc"};
    EXPECT_EQ(log, expected) << (takes ? "the hook takes Enter" : "the hook leaves Enter");
  }
}
