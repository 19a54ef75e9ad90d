// The editor of an item of a new kind (item_kind.h): the item's content, its
// parts one per line as item_kind_text.h writes them, and the kind's options
// (all or nothing or partial credit; for typed answers what the comparison
// ignores). Saving stores the item in the old files as the old item its
// kind stands for (item_downgrade.h), with an id when it had none, and its
// definition in the side file of the test; parts that make no item of the
// kind, or that the old files cannot hold, are said and nothing is stored.
#pragma once

#include <optional>
#include <string>

#include "data/side/item_kind.h"
#include "data/side/item_kind_text.h"
#include "editor/item_editor.h"
#include "toolkit/radio_buttons.h"

class TKindItemEditor : public TItemEditor {
 public:
  // `definition`: what the item is, none for a new item of `kind`.
  TKindItemEditor(TEditorContext& context, std::uint8_t test, bank::TIndexRecord* current,
                  const bank::TIndexRecord* following, side::TNewKind kind,
                  std::optional<side::TItemKind> definition = std::nullopt);

  // The old kind an item of `kind` is stored as.
  static std::uint8_t StoredKindOf(side::TNewKind kind);

 protected:
  bool PrepareStore(bank::ItemData& data) override;
  void AfterStore() override;
  void ReadInto(bank::ItemData& data) override;
  std::string OptionsState() const override;

 private:
  side::TKindOptions Options() const;
  // A radio group of two at `bounds`, the first or the second chosen.
  TRadioButtons& InsertChoice(const TRect& bounds, std::string_view first, std::string_view second, bool secondChosen);

  side::TNewKind kind_;
  std::optional<side::TItemKind> definition_;
  TRadioButtons* scoring_ = nullptr;
  TRadioButtons* ignoreCase_ = nullptr;
  TRadioButtons* ignoreBlanks_ = nullptr;
  TRadioButtons* yoAsE_ = nullptr;
};
