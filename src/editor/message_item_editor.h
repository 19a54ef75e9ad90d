// The editor of a message item: one text that is shown to the pupil and
// needs no answer, so it has no difficulty points.
#pragma once

#include "editor/item_editor.h"

class TMessageItemEditor : public TItemEditor {
 public:
  TMessageItemEditor(TEditorContext& context, std::uint8_t test, bank::TIndexRecord* current,
                     const bank::TIndexRecord* following);
};
