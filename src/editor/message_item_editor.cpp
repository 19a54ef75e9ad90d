/*
 * Fills the window with one memo bound to the item's Text and leaves the rest to the base editor;
 * LoadItem comes after the binding.
 */
#include "editor/message_item_editor.h"

#include "kit/help_topic.h"
#include "platform/cp866.h"

TMessageItemEditor::TMessageItemEditor(TEditorContext& context, std::uint8_t test, bank::TIndexRecord* current,
                                       const bank::TIndexRecord* following)
    : TItemEditor(context, test, current, following, bank::kMessageItem, std::string("Текст-сообщение"_cp), 3) {
  SetHelpTopic(*this, help::TTopic::kMessageEditor);
  Bind(InsertMemoInBox({10, 10, Width() - 20, Height() - 45}), &bank::ItemData::Text);
  LoadItem();
}
