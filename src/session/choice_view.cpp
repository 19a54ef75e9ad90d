#include "session/choice_view.h"

#include "kit/help_topic.h"
#include "platform/cp866.h"
#include "toolkit/input_box.h"
#include "toolkit/wrapping_list_box.h"

TChoiceView::TChoiceView(TSessionContext& context, const bank::TIndexRecord& record, const std::string& text,
                         kit::TShuffledCollection answerLines, int rightIndex)
    : TItemView(context, record), AnswerLines(std::move(answerLines)), RightIndex(rightIndex) {
  SetHelpTopic(*this, help::TTopic::kChoiceView);
  const int w = ClientWidth(), h = ClientHeight();
  TMemoViewer& memo = InsertTextMemo({10, 14, w - 20, 250}, text);
  ArrowsScrollText = false;  // Up and Down move in the answer list
  InsertCentredLabel(1, "Вопрос"_cp, &memo);
  const TRect listFrame{10, 274, w - 20, h - 35};
  Insert(std::make_unique<TSunkenFrame>(listFrame));
  // A variant longer than a row goes on over further rows, so the pupil reads
  // every variant whole before choosing.
  AnswerList = &Insert(std::make_unique<TWrappingListBox>(listFrame.Grown(-1, -1)));
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < AnswerLines.Count(); ++i) lines.push_back(AnswerLines.At(i));
  AnswerList->SetList(std::move(lines), 0);
  InsertCentredLabel(261, "Ответ"_cp, AnswerList);
  AnswerList->Focus();
}

bool TChoiceView::OnEnter() {
  const int selected = AnswerList->Focused();
  if (selected < 0) {
    // An item without answer lines cannot be answered: it is passed over
    // unscored, as a message is.
    EndWith(TItemOutcome::kRead);
    return true;
  }
  const bool right = selected == RightIndex;
  EndWith(right ? TItemOutcome::kRight : TItemOutcome::kWrong, AnswerLines.At(static_cast<std::size_t>(selected)));
  return true;
}
