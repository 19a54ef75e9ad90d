// The editor of a choice item: the item's content and its answer variants,
// one per line, the right one marked by a "+" at the start of its line. The
// text is stored as typed; it is taken apart only when a pupil answers. An
// item that no pupil could answer right (no line marked) or whose marks
// would count only the last (several lines marked) is stored only once the
// teacher said so.
#pragma once

#include "editor/item_editor.h"

class TChoiceItemEditor : public TItemEditor {
 public:
  TChoiceItemEditor(TEditorContext& context, std::uint8_t test, bank::TIndexRecord* current,
                    const bank::TIndexRecord* following);

 protected:
  bool ConfirmSave(const bank::ItemData& data) override;
};
