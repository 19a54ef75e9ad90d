// Attaching a picture to an item, replacing it and taking it away, for the
// item editor and `zunta-data picture`. The caller holds the bank
// (bank::TBankEditing), as for any change of an item.
//
// Attaching checks the file first (picture_decoder.h): one that is no
// picture, damaged, cut short or beyond the ceilings is refused with a
// message that says so, and nothing changes. The item gets an id when it has
// none of its own (the index is saved); the picture goes to a new file named
// after the id (item_picture.h), the test's side file names it under its
// lock, and only then is the file it replaced removed. A step that fails
// leaves everything as it was before.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/bank/item_index.h"
#include "data/side/item_ids.h"
#include "picture/picture_decoder.h"
#include "platform/data_folder.h"
#include "platform/random.h"

namespace side {

struct TPictureChange {
  bool Done = false;
  std::string Message;   // cp866: why not, for the teacher; empty when done
  std::string FileName;  // attached: the picture's file in the data folder
};

// cp866: what is wrong with a picture file decoded as `state` (kDecoded
// gives an empty text).
std::string PictureProblem(picture::TDecodeState state);

// The picture file the side data of the item `record` name, if any.
std::optional<std::string> PictureOfItem(const platform::TDataFolder& folder, const bank::TItemIndex& index,
                                         const bank::TIndexRecord& record);

TPictureChange AttachPicture(platform::TDataFolder& folder, bank::TItemIndex& index, bank::TIndexRecord& record,
                             std::string_view bytes, platform::TRandom& random);
// Takes the item's picture away; done also when it had none.
TPictureChange RemovePicture(platform::TDataFolder& folder, const bank::TItemIndex& index,
                             const bank::TIndexRecord& record);
// For an item deleted from the index: its picture goes with it (the side
// data under `id` in the side file of `test`, and the file).
void ForgetItemPicture(platform::TDataFolder& folder, std::uint8_t test, TItemId id);

}  // namespace side
