// The editor of a message item: one text that is shown to the pupil and
// needs no answer, so it has no difficulty points.
#pragma once

#include "editor/item_editor.h"

class TMessageItemEditor : public TItemEditor {
 public:
  TMessageItemEditor(TEditorContext& context, std::uint8_t test, bank::TIndexRecord* current,
                     const bank::TIndexRecord* following);

 protected:
  void CollectData(bank::ItemData& data) const override;
  void DistributeData(const bank::ItemData& data) override;
  // Empty when the text is.
  bool IsEmpty(const bank::ItemData& data) const override;
  bool AsksDifficulty() const override { return false; }

 private:
  TMemo* MessageMemo;
};
