#include "editor/fixed_answer_item_editor.h"

#include "platform/cp866.h"
#include "toolkit/input_box.h"

TFixedAnswerItemEditor::TFixedAnswerItemEditor(TEditorContext& context, std::uint8_t test, bank::TIndexRecord* current,
                                               const bank::TIndexRecord* following)
    : TItemEditor(context, test, current, following, bank::kFixedAnswerItem, std::string("Редактор вопросов"_cp), 5) {
  const int w = ClientWidth(), h = ClientHeight();
  ContentMemo = &InsertMemoInBox({10, 14, w - 20, h - 70});
  InsertLabel({w / 2 - 75, 1, w / 2 + 75, 14}, "Содержание вопроса"_cp, ContentMemo);
  // One pixel wider at the right than the box of the layout, so that the
  // line inside, with its 1-pixel text inset, shows all 74 characters.
  const TRect answerBox{16, h - 50, w - 25, h - 35};
  Insert(std::make_unique<TInputBox>(answerBox));
  AnswerLine = &Insert(std::make_unique<TInputLine>(answerBox.Grown(-1, -1), bank::kMaxAnswerLength));
  InsertLabel({w / 2 - 22, h - 64, w / 2 + 22, h - 51}, "Ответ"_cp, AnswerLine);
  // From the answer line, the last control, the focus moves on round to the
  // content memo.
  ContentMemo->Focus();
  LoadItem();
}

void TFixedAnswerItemEditor::CollectData(bank::ItemData& data) const {
  data.Text = ContentMemo->Text();
  data.Answer = AnswerLine->Text();
}

void TFixedAnswerItemEditor::DistributeData(const bank::ItemData& data) {
  ContentMemo->SetText(data.Text);
  AnswerLine->SetText(data.Answer);
}

bool TFixedAnswerItemEditor::IsEmpty(const bank::ItemData& data) const {
  return data.TextLen() == 0 && data.Answer.empty();
}
