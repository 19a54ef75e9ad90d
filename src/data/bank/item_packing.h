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
// or the new one, never a mix.
#pragma once

#include "data/bank/item_index.h"
#include "platform/data_folder.h"

namespace bank {

// Tidies up after a packing that stopped part-way: removes the new files of
// one that never switched the text file, or finishes the index switch of one
// that did. True when the folder holds just the bank's two files afterwards.
bool RecoverInterruptedPacking(platform::TDataFolder& folder);

// Packs the item text file and rewrites the index to match; for an empty
// index the text file is deleted and the index written empty. True when the
// packed bank is in use. False when something failed: then, unless the
// index was empty, the old text file and the old positions stay in use.
bool PackItemTexts(platform::TDataFolder& folder, TItemIndex& index);

}  // namespace bank
