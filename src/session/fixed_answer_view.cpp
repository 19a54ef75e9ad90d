#include "session/fixed_answer_view.h"

#include "data/bank/item_text_file.h"
#include "platform/cp866.h"
#include "text/text_utils.h"
#include "toolkit/input_box.h"

TFixedAnswerView::TFixedAnswerView(TSessionContext& context, TSessionRecorder& recorder,
                                   const bank::TIndexRecord& record)
    : TItemView(context, recorder, record) {
  const int w = ClientWidth(), h = ClientHeight();
  bank::ItemData data;
  bank::ReadItem(context.folder, &record, data, bank::kFixedAnswerViewMode);
  RightAnswer = data.Answer;

  TMemoViewer& memo = InsertTextMemo({10, 14, w - 20, h - 70}, data.Text);
  InsertCentredLabel(1, "Вопрос"_cp, &memo);
  // The answer frame is one text row high plus its border.
  const TRect answerFrame{16, h - 52, w - 26, h - 32};
  Insert(std::make_unique<TSunkenFrame>(answerFrame));
  AnswerLine = &Insert(std::make_unique<TInputLine>(answerFrame.Grown(-1, -1), bank::kMaxAnswerLength));
  InsertCentredLabel(h - 66, "Ответ"_cp, AnswerLine);
  AnswerLine->Focus();
}

bool TFixedAnswerView::OnEnter() {
  const std::string typed = AnswerLine->Text();
  if (typed.empty()) return true;  // nothing to check: the key is ignored
  const bool right = kit::CompareLoose(typed, RightAnswer) == 0;
  Recorder.Answer(right, typed);
  EndModal(right ? cmYes : cmNo);
  return true;
}
