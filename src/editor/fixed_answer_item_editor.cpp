#include "editor/fixed_answer_item_editor.h"

#include "kit/help_topic.h"
#include "platform/cp866.h"
#include "toolkit/input_box.h"
#include "toolkit/input_line.h"

TFixedAnswerItemEditor::TFixedAnswerItemEditor(TEditorContext& context, std::uint8_t test, bank::TIndexRecord* current,
                                               const bank::TIndexRecord* following)
    : TItemEditor(context, test, current, following, bank::kFixedAnswerItem, std::string("Редактор вопросов"_cp), 5) {
  SetHelpTopic(*this, help::TTopic::kFixedAnswerEditor);
  const int w = Width(), h = Height();
  TMemo& content = InsertContentMemo(h - 70);
  // One pixel wider at the right than the box of the layout, so that the
  // line inside, with its 1-pixel text inset, shows all 74 characters; and,
  // as in the item view, one text row high plus its border (2 pixels more
  // above and 3 below), so that no letter loses its descender. The label
  // moves up with it.
  const TRect answerBox{16, h - 52, w - 25, h - 32};
  Insert(std::make_unique<TInputBox>(answerBox));
  auto& answer = Insert(std::make_unique<TInputLine>(answerBox.Grown(-1, -1), bank::kMaxAnswerLength));
  InsertLabel({w / 2 - 22, h - 66, w / 2 + 22, h - 53}, "Ответ"_cp, &answer);
  Bind(answer, &bank::ItemData::Answer);
  // From the answer line, the last control, the focus moves on round to the
  // content memo.
  content.Focus();
  LoadItem();
}
