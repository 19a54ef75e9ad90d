// Storing an item of a new kind (item_kind.h) from the lines an editor
// holds: its definition, the old item it is stored as (item_downgrade.h) and
// afterwards the definition in the side file of the test. The kind editor
// stores every item so; the choice editor an item whose several "+" lines
// the teacher chose to make several right variants.
#pragma once

#include <optional>

#include "data/bank/item_data.h"
#include "data/bank/item_index.h"
#include "data/side/item_kind.h"
#include "data/side/item_kind_text.h"
#include "editor/editor_context.h"

// The definition that the lines of `data`'s answers text and `options` make
// of `kind`, with `data` and `record`'s kind turned into the old item it is
// stored as and an id given to the record when it had none; none when the
// lines make no item of the kind or the old files cannot hold it, which a
// box says (then nothing is changed).
std::optional<side::TItemKind> PrepareKindStore(TEditorContext& context, bank::TIndexRecord& record,
                                                side::TNewKind kind, const side::TKindOptions& options,
                                                bank::ItemData& data);

// After the item was stored: `kind` as its definition in the side file; a
// box says when that could not be written.
void StoreKindDefinition(TEditorContext& context, const bank::TIndexRecord& record, const side::TItemKind& kind);
