// The editor of a fixed-answer item: the item's content and the one answer,
// at most 74 characters, that a pupil has to type. On opening, typing goes
// into the content.
#pragma once

#include "editor/item_editor.h"

class TFixedAnswerItemEditor : public TItemEditor {
 public:
  TFixedAnswerItemEditor(TEditorContext& context, std::uint8_t test, bank::TIndexRecord* current,
                         const bank::TIndexRecord* following);
};
