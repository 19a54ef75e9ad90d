/*
 * Puts a question above a one-line input and turns what is typed into the view's answer. Both
 * constructors build the same screen; whether check_ is set then decides if OnEnter compares the
 * text with RightAnswer or asks the check for a credit.
 */
#include "session/fixed_answer_view.h"

#include "data/bank/item_data.h"
#include "kit/help_topic.h"
#include "platform/cp866.h"
#include "text/text_utils.h"
#include "toolkit/input_box.h"
#include "toolkit/message_box.h"

TFixedAnswerView::TFixedAnswerView(TSessionContext& context, const bank::TIndexRecord& record, const std::string& text,
                                   std::string rightAnswer)
    : TFixedAnswerView(context, record, text, TCheck{}) {
  // Set in the body because a delegating constructor cannot initialise members itself. The empty
  // check passed on is what later selects the comparison.
  RightAnswer = std::move(rightAnswer);
}

TFixedAnswerView::TFixedAnswerView(TSessionContext& context, const bank::TIndexRecord& record, const std::string& text,
                                   TCheck check, std::string notAnAnswer)
    : TItemView(context, record), check_(std::move(check)), notAnAnswer_(std::move(notAnAnswer)) {
  SetHelpTopic(*this, notAnAnswer_.empty() ? help::TTopic::kFixedAnswerView : help::TTopic::kNumberView);
  const int w = ClientWidth(), h = ClientHeight();
  TMemoViewer& memo = InsertTextMemo({10, 14, w - 20, h - 70}, text);
  InsertCentredLabel(1, "Вопрос"_cp, &memo);
  // The answer frame is one text row high plus its border.
  const TRect answerFrame{16, h - 52, w - 26, h - 32};
  Insert(std::make_unique<TSunkenFrame>(answerFrame));
  AnswerLine = &Insert(std::make_unique<TInputLine>(answerFrame.Grown(-1, -1), bank::kMaxAnswerLength));
  InsertCentredLabel(h - 66, "Ответ"_cp, AnswerLine);
  AnswerLine->Focus();
}

bool TFixedAnswerView::OnEnter() {
  std::string typed = AnswerLine->Text();
  if (typed.empty()) return true;  // nothing to check: the key is ignored
  if (!check_) {
    const bool right = kit::CompareLoose(typed, RightAnswer) == 0;
    EndWith(right ? TItemOutcome::kRight : TItemOutcome::kWrong, std::move(typed));
    return true;
  }
  const std::optional<side::TCredit> credit = check_(typed);
  // Without a credit the view stays open and OnAnswer hears nothing, so a mistyped number costs no
  // answer.
  if (!credit) {
    MessageBox(Context.Program, notAnAnswer_, mfError | mfOKButton);
    AnswerLine->Focus();
    return true;
  }
  EndWithCredit(*credit, std::move(typed));
  return true;
}
