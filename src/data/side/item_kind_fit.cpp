/*
 * Decides whether the kind defined in an item's side data still applies to the item as it is
 * stored. KindOfItem looks up the side object and has StoredFormIn load the stored answer part,
 * then KindNow reads the definition and sets it against that part. Kind is filled in only when Fit
 * ends as kApplies, so Fit has to be looked at first.
 */
#include "data/side/item_kind_fit.h"

#include "data/bank/item_data.h"
#include "data/bank/item_text_file.h"
#include "data/side/item_side.h"

namespace side {

// The answer part is read only for the choice and the fixed-answer kinds; for another kind it
// stays empty.
TStoredForm StoredFormIn(const platform::TDataFolder& folder, const bank::TIndexRecord& record) {
  TStoredForm stored{record.Kind, {}};
  bank::ItemData data;
  if (record.Kind == bank::kChoiceItem) {
    bank::ReadItem(folder, &record, data, bank::kChoiceEditorMode);
    stored.AnswerPart = std::move(data.Answers);
  } else if (record.Kind == bank::kFixedAnswerItem) {
    bank::ReadItem(folder, &record, data, bank::kFixedAnswerEditorMode);
    stored.AnswerPart = std::move(data.Answer);
  }
  return stored;
}

TItemKindNow KindNow(std::string_view itemJson, const TStoredForm& stored) {
  TItemKindNow now;
  TKindRead read = ReadItemKind(itemJson);
  if (read.State == TKindState::kNone) return now;
  if (read.State == TKindState::kBroken) {
    now.Fit = TKindFit::kBroken;
    now.Fault = std::move(read.Fault);
    return now;
  }
  if (!StoredFormFits(read.Kind, stored)) {
    now.Fit = TKindFit::kNoLongerFits;
    return now;
  }
  now.Fit = TKindFit::kApplies;
  now.Kind = std::move(read.Kind);
  return now;
}

TItemKindNow KindOfItem(const platform::TDataFolder& folder, const TTestSideFile& file, const TItemIdCensus& census,
                        const bank::TIndexRecord& record) {
  const TItemSide* side = ItemSideOf(file, census, record);
  if (!side) return {};
  return KindNow(side->Json, StoredFormIn(folder, record));
}

}  // namespace side
