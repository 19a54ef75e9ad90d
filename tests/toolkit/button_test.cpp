/*
 * Drives a dialog with an input line and three buttons through scripted keys and clicks, then
 * checks the command that ended the run, the commands the dialog noted and the pixels drawn. The
 * dialog is built before the harness, because scripts take their click points from its bounds. Yes
 * and No end the modal run with their own commands; Apply does not, so scripts that press it go on
 * to Esc and end with cmCancel. Hot letters are also checked without a dialog, by calling
 * IsHotLetter.
 */
#include "toolkit/button.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/cp866.h"
#include "support/toolkit_harness.h"
#include "toolkit/input_line.h"
#include "toolkit/program.h"
#include "toolkit/window.h"

using testing_support::ClientToScreen;
using testing_support::TToolkitHarness;

namespace {

// Does not end a modal run, so one script can send it several times.
constexpr TCommand cmApply{500};

// Remembers the commands its buttons send that it does not end with.
class TCommandDialog : public TDialog {
 public:
  TCommandDialog() : TDialog(TRect{100, 100, 500, 300}, "Buttons") {}
  void HandleEvent(TEvent& event) override {
    // Noted before the base class gets the event, so the record does not depend on what TDialog
    // does with it.
    if (event.What == evCommand && event.Command == cmApply) seen.push_back(event.Command);
    TDialog::HandleEvent(event);
  }
  std::vector<TCommand> seen;
};

// The B corner lies just outside: a button from 100 to 124 is 24 rows high, the last being 123.
constexpr TRect kYesBounds{20, 100, 100, 124}, kNoBounds{120, 100, 200, 124}, kApplyBounds{220, 100, 300, 124};

// An input line, then buttons Yes (default), No and Apply.
struct TButtonDialog {
  // `dialog` has to stay the first member: the references below are set from its Insert calls and
  // point at views it owns. The order of those calls is also the Tab order the scripts count on:
  // line, Yes, No, Apply.
  TCommandDialog dialog;
  TInputLine& line = dialog.Insert(std::make_unique<TInputLine>(TRect{20, 20, 200, 36}, 10));
  TButton& yes = dialog.Insert(std::make_unique<TButton>(kYesBounds, std::string("~Д~а"_cp), cmYes, true));
  TButton& no = dialog.Insert(std::make_unique<TButton>(kNoBounds, std::string("~Н~ет"_cp), cmNo, false));
  TButton& apply = dialog.Insert(std::make_unique<TButton>(kApplyBounds, "~A~pply", cmApply, false));
};

// For kNoBounds the local centre is (160, 112), which is then moved to the screen.
TPoint Centre(const TDialog& dialog, const TRect& r) {
  return ClientToScreen(dialog, {(r.A.X + r.B.X) / 2, (r.A.Y + r.B.Y) / 2});
}

}  // namespace

TEST(Button, PressedByClickSpaceEnterAndHotLetter) {
  struct Case {
    const char* name;
    // A function and not a finished script, since a click point needs the dialog that the loop
    // builds for each case.
    std::function<TUiScript(const TDialog&)> script;
    TCommand expected;
  };
  // The line has the focus at first, so one Tab reaches Yes and two reach No. The last case needs
  // Esc because its letter presses Apply, which leaves the dialog running.
  const Case cases[] = {
      {"click", [](const TDialog& d) { return TUiScript().Click(Centre(d, kNoBounds)); }, cmNo},
      {"Enter while focused", [](const TDialog&) { return TUiScript().Key(kbTab).Key(kbTab).Key(kbEnter); }, cmNo},
      {"Space while focused", [](const TDialog&) { return TUiScript().Key(kbTab).Key(kbTab).Char(' '); }, cmNo},
      {"Enter the line leaves presses the default", [](const TDialog&) { return TUiScript().Key(kbEnter); }, cmYes},
      {"hot letter typed while a button is focused", [](const TDialog&) { return TUiScript().Key(kbTab).Type("н"); },
       cmNo},
      {"capital hot letter", [](const TDialog&) { return TUiScript().Key(kbTab).Type("Н"); }, cmNo},
      {"Latin hot letter in the other case", [](const TDialog&) { return TUiScript().Key(kbTab).Type("a").Key(kbEsc); },
       cmCancel},
  };
  for (const auto& c : cases) {
    TButtonDialog d;
    TToolkitHarness h(c.script(d.dialog));
    EXPECT_EQ(h.Exec(d.dialog), c.expected) << c.name;
    EXPECT_TRUE(h.backend.Finished()) << c.name;
  }
}

TEST(Button, LettersTypedIntoTheLineStayThere) {
  TButtonDialog d;
  // The first two letters are the hot letters of Yes and No. Had either pressed its button, the
  // run would have ended before Esc with another command.
  TToolkitHarness h(TUiScript().Type("дна").Key(kbEsc));
  EXPECT_EQ(h.Exec(d.dialog), cmCancel);
  EXPECT_EQ(d.line.Text(), std::string("дна"_cp));
  EXPECT_TRUE(d.dialog.seen.empty());
}

TEST(Button, SendsItsCommandToTheOwner) {
  TButtonDialog d;
  // The click also moves the focus to Apply; from there four Tabs pass the line, Yes and No and
  // come back to it. So the command is expected twice, once by mouse and once by Space.
  TToolkitHarness h(TUiScript()
                        .Click(Centre(d.dialog, kApplyBounds))
                        .Key(kbTab)  // from Apply round to the line
                        .Key(kbTab)
                        .Key(kbTab)
                        .Key(kbTab)
                        .Char(' ')  // Apply again
                        .Key(kbEsc));
  EXPECT_EQ(h.Exec(d.dialog), cmCancel);
  EXPECT_EQ(d.dialog.seen, (std::vector<TCommand>{cmApply, cmApply}));
  EXPECT_TRUE(d.apply.GetState(sfFocused));
}

TEST(Button, EnterOnAFocusedButtonPressesOnlyThatOne) {
  TButtonDialog d;
  // Three Tabs lead from the line to Apply. If Enter reached the default button as well, the run
  // would end with cmYes.
  TToolkitHarness h(TUiScript().Key(kbTab).Key(kbTab).Key(kbTab).Key(kbEnter).Key(kbEsc));
  EXPECT_EQ(h.Exec(d.dialog), cmCancel);  // Apply does not end the run, and Yes was not pressed
  EXPECT_EQ(d.dialog.seen, std::vector<TCommand>{cmApply});
}

TEST(Button, ReadbackAndLook) {
  TButtonDialog d;
  std::vector<TViewInfo> buttons;
  std::uint8_t topEdge = 0, bottomEdge = 0, face = 0, defaultRing = 0, plainOuter = 0;
  // The views and pixels are copied out inside the check, while the dialog is on the screen, and
  // compared after the run.
  TToolkitHarness h(TUiScript()
                        .Check([&](const TUiScreen& s) {
                          for (const auto& child : s.Modal().Children)
                            if (child.Role == "button") buttons.push_back(child);
                          const TPoint yes = ClientToScreen(d.dialog, kYesBounds.A);
                          const TPoint no = ClientToScreen(d.dialog, kNoBounds.A);
                          // Both samples are in a button's leftmost column, ten rows down: the
                          // default button has its black ring there, a plain one its light edge.
                          defaultRing = s.Buffer().At(yes.X, yes.Y + 10);
                          plainOuter = s.Buffer().At(no.X, no.Y + 10);
                          topEdge = s.Buffer().At(no.X + 10, no.Y);
                          // 23 is the last row of a button 24 high.
                          bottomEdge = s.Buffer().At(no.X + 10, no.Y + 23);
                          face = s.Buffer().At(no.X + 4, no.Y + 10);
                        })
                        .Key(kbEsc));
  h.Exec(d.dialog);
  // Stops the test here if the count is wrong, as the lines below index the list.
  ASSERT_EQ(buttons.size(), 3u);
  EXPECT_EQ(buttons[0].Text, std::string("Да"_cp));
  EXPECT_EQ(buttons[1].Text, std::string("Нет"_cp));
  EXPECT_EQ(buttons[2].Text, "Apply");
  EXPECT_FALSE(buttons[0].Focused);  // the line has the focus
  EXPECT_EQ(defaultRing, clBlack);
  EXPECT_EQ(plainOuter, clWhite);  // raised: light left and top edges
  EXPECT_EQ(topEdge, clWhite);
  EXPECT_EQ(bottomEdge, clBlack);
  EXPECT_EQ(face, clLightGray);
}

TEST(Button, HotLetterMatching) {
  struct Case {
    std::string text;
    std::uint8_t typed;
    bool expected;
  };
  // Case is ignored both ways: a typed capital finds a small hot letter and the reverse. "~~"
  // encloses nothing, so not even the tilde matches.
  const Case cases[] = {
      {std::string("~Д~а"_cp), 0x84, true},   // Д
      {std::string("~Д~а"_cp), 0xA4, true},   // д
      {std::string("~Н~ет"_cp), 0xAD, true},  // н
      {std::string("~Н~ет"_cp), 0xA4, false},
      {std::string("~р~аз"_cp), 0x90, true},  // Р for р
      {std::string("~Ё~ж"_cp), 0xF1, true},   // ё for Ё
      {"~x~yz", 'X', true},
      {"OK", 'o', false},  // no hot letter
      {"~~", '~', false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsHotLetter(c.text, c.typed), c.expected) << c.text << " " << int(c.typed);
}
