#include "editor/choice_item_editor.h"

#include "platform/cp866.h"

TChoiceItemEditor::TChoiceItemEditor(TEditorContext& context, std::uint8_t test, bank::TIndexRecord* current,
                                     const bank::TIndexRecord* following)
    : TItemEditor(context, test, current, following, bank::kChoiceItem, std::string("Редактор вопросов"_cp), 3) {
  const int w = ClientWidth(), h = ClientHeight();
  InsertContentMemo(250);
  TMemo& answers = InsertMemoInBox({10, 274, w - 20, h - 35});
  // One pixel taller, upwards, than the other labels: its quotes and its
  // descenders together need 14 rows.
  InsertLabel({w / 2 - 230, 260, w / 2 + 230, 274}, "Варианты ответов (\"+\" вначале строки - правильный ответ)"_cp,
              &answers);
  Bind(answers, &bank::ItemData::Answers);
  // The focus stays where inserting put it: on the content memo.
  LoadItem();
}
