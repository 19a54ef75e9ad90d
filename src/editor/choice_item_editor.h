// The editor of a choice item: the item's content and its answer variants,
// one per line, the right one marked by a "+" at the start of its line. The
// text is stored as typed; it is taken apart only when a pupil answers. An
// item that no pupil could answer right (no line marked) is stored only once
// the teacher said so. Several lines marked ask whether the item is to have
// several right variants: Yes stores it as that kind (all or nothing), as
// the kind editor stores it (kind_item_store.h); No stores it as typed, the
// last marked line counting; Cancel stores nothing.
#pragma once

#include <optional>

#include "data/side/item_kind.h"
#include "editor/item_editor.h"

class TChoiceItemEditor : public TItemEditor {
 public:
  TChoiceItemEditor(TEditorContext& context, std::uint8_t test, bank::TIndexRecord* current,
                    const bank::TIndexRecord* following);

 protected:
  bool ConfirmSave(const bank::ItemData& data) override;
  bool PrepareStore(bank::ItemData& data) override;
  void AfterStore() override;

 private:
  // Whether this save makes the item one of several right variants, and
  // then its definition once the store is prepared.
  bool makeSeveral_ = false;
  std::optional<side::TItemKind> several_;
};
