// A choice item: its text and the answer lines in a random order; Enter takes
// the selected line. A line is right when it is the one marked with "+",
// whatever text the other lines have.
#pragma once

#include "data/bank/answer_list.h"
#include "kit/shuffled_collection.h"
#include "session/item_view.h"
#include "toolkit/list_box.h"

class TChoiceView : public TItemView {
 public:
  TChoiceView(TSessionContext& context, TSessionRecorder& recorder, const bank::TIndexRecord& record);

 protected:
  // Takes the selected line as the answer; a double click on a line does the same.
  bool OnEnter() override;

 private:
  kit::TShuffledCollection AnswerLines;
  TListBox* AnswerList;
  // The position of the right line in AnswerLines, -1 when none is marked.
  int RightIndex = -1;
};
