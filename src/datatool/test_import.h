// Adds the questions of a GIFT text to one test of the bank, after its last
// item, stored as the item editor stores items: the texts appended to the
// item text file, the index written once at the end.
//
// All or nothing: every question is read and checked against the limits of
// the item files first (texts of at most 1024 bytes, answer lines of at most
// 255 bytes, fixed answers of at most 74 characters, cp866 characters only),
// and the first fault stops the import before anything is written. The texts
// of all questions then go to the item text file in one append, and the
// index is replaced once. If that append fails, the files stay as they were;
// if the index cannot be replaced, the index stays as it was and the
// appended texts, which nothing points at, are dead space that packing
// removes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/bank/item_index.h"
#include "platform/data_folder.h"

namespace datatool {

inline constexpr int kDefaultPoints = 1;  // for a question without "// points: N"

struct TImportResult {
  bool Ok = false;
  std::size_t Imported = 0;  // items added
  std::string Error;         // cp866: what went wrong, with line and question
  // cp866, with line and question: what was imported but is likely a slip
  // (a multiple choice without a right answer, which no pupil can get right).
  std::vector<std::string> Warnings;
};

// `index` is the bank's index loaded from `folder`.
TImportResult ImportGift(platform::TDataFolder& folder, bank::TItemIndex& index, std::uint8_t test,
                         std::string_view giftUtf8);

}  // namespace datatool
