// The item text file, VOData.Dat: an append-only heap of text blocks and
// answer strings (text_blocks.h), found only through the positions of the
// index records. Storing an item appends fresh copies of all its blocks and
// moves the record's positions to them; the old copies stay as dead space
// until packing (item_packing.h).
//
// Where the blocks of an item are, by its kind:
//   message item       TextPos: the message           AnswerPos: unused
//   choice item        TextPos: the item text         AnswerPos: the answers text
//   fixed-answer item  TextPos: the item text         AnswerPos: the answer string
//
// A missing file, or a position that is negative or at or past the end of
// the file, reads as an empty block.
#pragma once

#include <cstdint>
#include <string>

#include "data/bank/item_data.h"
#include "data/bank/item_index.h"
#include "platform/data_folder.h"

namespace bank {

// Read modes: the item kind for the item editors, the kind plus 3 for the
// item views. The mode, not the record's kind, says what is read.
inline constexpr std::uint8_t kMessageEditorMode = 0;      // Text
inline constexpr std::uint8_t kChoiceEditorMode = 1;       // Text, Answers
inline constexpr std::uint8_t kFixedAnswerEditorMode = 2;  // Text, Answer
inline constexpr std::uint8_t kMessageViewMode = 3;        // Text
inline constexpr std::uint8_t kChoiceViewMode = 4;         // Text, ListData
inline constexpr std::uint8_t kFixedAnswerViewMode = 5;    // Text, Answer
// Any other mode reads Text only.

// The plain text of the text block at `position`: at most 1024 bytes, and no
// more than the file holds.
std::string ReadBlock(const platform::TDataFolder& folder, std::int32_t position);
// The plain characters of the answer string at `position`, cut to 74.
std::string ReadAnswerString(const platform::TDataFolder& folder, std::int32_t position);

// Fills the fields of `data` that `mode` names from the blocks of `record`
// and leaves the others alone. With no record, nothing is read and `data`
// stays as it was. In the choice view mode the answer lines go into
// `data.ListData.List` and `Selection` becomes the right one's position
// (-1 for none); with no list supplied only `Selection` is set, to -1.
void ReadItem(const platform::TDataFolder& folder, const TIndexRecord* record, ItemData& data, std::uint8_t mode);

// Stores the item: appends its blocks (by `record.Kind`: the text; for a
// choice item the answers text; for a fixed-answer item the answer string)
// to the text file in one durable append, points the record's positions at
// them and saves the index. Texts longer than a block holds are cut (1024
// bytes, 74 characters). False when the append failed (the record keeps its
// old positions, which still designate the last stored copy) or when saving
// the index failed (the record holds the new positions, the index on disk
// the old ones, both readable); and, with nothing written, when a bank file
// it would make is not this account's to make (bank_creation.h).
bool WriteItem(platform::TDataFolder& folder, TItemIndex& index, TIndexRecord& record, const ItemData& data);

}  // namespace bank
