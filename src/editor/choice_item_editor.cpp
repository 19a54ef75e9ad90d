/*
 * Shows a choice item in two memos, the content above the answer variants, and moves their text to
 * and from the item's data. The base class drives it: LoadItem calls DistributeData, and SaveItem
 * calls CollectData and, for a new item, IsEmpty.
 */
#include "editor/choice_item_editor.h"

#include "platform/cp866.h"

// Both memos must be inserted before LoadItem, which fills them through DistributeData. That
// virtual call reaches this class because it is made from its own constructor.
TChoiceItemEditor::TChoiceItemEditor(TEditorContext& context, std::uint8_t test, bank::TIndexRecord* current,
                                     const bank::TIndexRecord* following)
    : TItemEditor(context, test, current, following, bank::kChoiceItem, std::string("Редактор вопросов"_cp), 3) {
  const int w = ClientWidth(), h = ClientHeight();
  ContentMemo = &InsertMemoInBox({10, 14, w - 20, 250});
  InsertLabel({w / 2 - 75, 1, w / 2 + 75, 14}, "Содержание вопроса"_cp, ContentMemo);
  AnswersMemo = &InsertMemoInBox({10, 274, w - 20, h - 35});
  InsertLabel({w / 2 - 230, 261, w / 2 + 230, 274}, "Варианты ответов (\"+\" вначале строки - правильный ответ)"_cp,
              AnswersMemo);
  // The focus stays where inserting put it: on the content memo.
  LoadItem();
}

void TChoiceItemEditor::CollectData(bank::ItemData& data) const {
  data.Text = ContentMemo->Text();
  data.Answers = AnswersMemo->Text();
}

void TChoiceItemEditor::DistributeData(const bank::ItemData& data) {
  ContentMemo->SetText(data.Text);
  AnswersMemo->SetText(data.Answers);
}

bool TChoiceItemEditor::IsEmpty(const bank::ItemData& data) const {
  return data.TextLen() == 0 && data.AnswersLen() == 0;
}
