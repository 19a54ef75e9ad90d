// A choice item: its text and the answer lines in a random order; Enter takes
// the selected line. A line is right when it is the one marked with "+",
// whatever text the other lines have.
#pragma once

#include "bank/answer_list.h"
#include "kit/shuffled_collection.h"
#include "session/item_view.h"
#include "toolkit/list_box.h"

class TChoiceView : public TItemView {
 public:
  TChoiceView(TSessionContext& context, TSessionRecorder& recorder, const bank::TIndexRecord& record);
  void HandleEvent(TEvent& event) override;

  // The position of the right line in AnswerLines, -1 when none is marked.
  int RightIndex() const { return RightIndex_; }

 private:
  kit::TShuffledCollection AnswerLines;
  TListBox* AnswerList;
  int RightIndex_ = -1;
};
