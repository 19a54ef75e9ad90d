// The answer list tells its dialog of every focusing, with the answer number.
#include "stats/answer_list_box.h"

#include <gtest/gtest.h>

#include "stats/stats_context.h"
#include "support/toolkit_harness.h"
#include "toolkit/window.h"

using testing_support::TToolkitHarness;

namespace {

// Notes the cmShowAnswer commands that reach it.
class TAnswersDialog : public TDialog {
 public:
  explicit TAnswersDialog(TProgram& program) : TDialog(TRect{50, 50, 350, 250}, "Answers") {
    list = &Insert(std::make_unique<TAnswerListBox>(TRect{10, 10, 210, 10 + 1 + 5 * kCellHeight}, program));
    list->SetList({"one", "two", "three"});
    list->FocusItem(0);  // as the session view does once the list is filled
  }
  void HandleEvent(TEvent& event) override {
    if (event.IsCommand(cmShowAnswer)) {
      shown.push_back(event.infoWord);
      ClearEvent(event);
      return;
    }
    TDialog::HandleEvent(event);
  }
  TListBox* list;
  std::vector<int> shown;
};

}  // namespace

TEST(AnswerListBox, PostsTheAnswerNumberOnEveryFocusing) {
  EXPECT_EQ(cmShowAnswer, 61440);
  TToolkitHarness h(TUiScript()
                        .Key(kbDown)
                        .Key(kbDown)
                        .Key(kbDown)  // the last line, focused already
                        .Key(kbHome)
                        .Key(kbUp)  // the first, focused already
                        .Key(kbEsc));
  TAnswersDialog dialog(h.program);
  h.Exec(dialog);
  EXPECT_EQ(dialog.shown, (std::vector<int>{1, 2, 3, 3, 1, 1}));
}
