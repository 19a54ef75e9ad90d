// Adds the questions of a GIFT text to one test of the bank, after its last
// item, stored as the item editor stores items: the texts appended to the
// item text file, the index written once at the end.
//
// Every question is read and checked against the limits of the item files
// first (texts of at most 1024 bytes, answer lines of at most 255 bytes,
// fixed answers of at most 74 characters, cp866 characters), and every
// question that cannot be imported is told with its line, its name and the
// reason. All or nothing by default: when any question cannot be imported,
// nothing is written. Skipping instead imports every question that can be
// and leaves out the others. Characters cp866 lacks become their nearest
// forms (cp866::AppendEntered); any other one becomes the unknown sign in a
// text, with a warning, and keeps a fixed answer out, since no pupil could
// type it.
//
// The texts of all questions then go to the item text file in one append,
// and the index is replaced once. If that append fails, the files stay as
// they were; if the index cannot be replaced, the index stays as it was and
// the appended texts, which nothing points at, are dead space that packing
// removes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/bank/item_index.h"
#include "datatool/gift_reader.h"
#include "platform/data_folder.h"

namespace datatool {

inline constexpr int kDefaultPoints = 1;  // for a question without "// points: N"

enum class TImportMode { kAllOrNothing, kSkipUnsupported };

// A question that is not imported.
struct TImportProblem {
  TSkipReason Reason = TSkipReason::kMalformed;
  std::string Text;  // cp866: line, question, name and what is wrong
};

struct TImportResult {
  bool Ok = false;                       // the items were added; false when nothing was written
  std::size_t Questions = 0;             // questions in the file
  std::size_t Imported = 0;              // items added
  std::size_t Importable = 0;            // questions that could be imported, added or not
  std::vector<TImportProblem> Problems;  // in file order
  // cp866, with line and question: what is imported (or would be) but
  // changed or likely a slip, such as a multiple choice without a right
  // answer, which no pupil can get right.
  std::vector<std::string> Warnings;
  std::string Error;  // cp866: what kept the whole file out; empty when nothing did
};

// `index` is the bank's index loaded from `folder`.
// With `media`, the picture the first <img src> of an "[html]" question
// names is taken from that folder (media_folder.h) as its item's picture;
// one that is not there, lies outside it or is no good picture keeps the
// question out (TSkipReason::kPicture). Without it, pictures are left out
// with a warning.
TImportResult ImportGift(platform::TDataFolder& folder, bank::TItemIndex& index, std::uint8_t test,
                         std::string_view giftUtf8, TImportMode mode = TImportMode::kAllOrNothing,
                         const std::optional<std::filesystem::path>& media = std::nullopt);

}  // namespace datatool
