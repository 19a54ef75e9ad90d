// Packing the item text file: the live blocks of every item, in index order,
// are copied into a new text file without the dead space that stores and
// deletions leave, and the index is pointed at the new places.
//
// The new text file (`VOData.$$$`) and the new index (`Indexes.$$$`) are
// built whole beside the old ones, and then the bank switches over in two
// renames: the text file, then the index (bank_files.h says how the folder
// reads at every moment in between). Until the first rename succeeds the old
// bank stays in use, on disk and in memory, and the new files are removed
// again; after it, the new bank is in use, and if the second rename fails
// `Indexes.$$$` remains the current index file, which loading and saving the
// index follow, until the next start or packing finishes the switch.
//
// Start-up calls RecoverInterruptedPacking before loading the index, so a
// packing stopped at any moment leaves a bank that reads whole: the old one
// or the new one, never a mix. Packing and that recovery both hold the bank
// (bank_editing.h), so a program starting while another packs never takes the
// files of the packing under way for leftovers.
#pragma once

#include <cstdint>

#include "data/bank/item_index.h"
#include "platform/data_folder.h"

namespace bank {

// Tidies up after a packing that stopped part-way: removes the new files of
// one that never switched the text file, or finishes the index switch of one
// that did. True when the folder holds just the bank's two files afterwards;
// false when a step failed, or when another program holds the bank (and may
// be packing it), which leaves everything as it is.
bool RecoverInterruptedPacking(platform::TDataFolder& folder);

// How a packing came out. Every rename and removal is checked; each outcome
// but kBroken leaves a bank that reads whole, on disk and in memory.
enum class TPackOutcome : std::uint8_t {
  kPacked,          // the packed bank is in use, its two files in place
  kNotPacked,       // a step failed, or another program holds the bank: the old bank is in use
  kIndexPending,    // the index rename failed: `Indexes.$$$` is the index until the next start ends the switch
  kIndexRewritten,  // `Indexes.$$$` vanished before its rename: the packed index was written anew
  kBroken,          // the index could neither be switched nor written, nor the old text put back
};

// Packs the item text file and rewrites the index to match; for an empty
// index the text file is deleted and the index written empty. Nothing is
// packed where this account may not make the packed files (bank_creation.h).
TPackOutcome PackItemTexts(platform::TDataFolder& folder, TItemIndex& index);

}  // namespace bank
