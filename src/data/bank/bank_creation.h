// Who makes the files of the item bank. On a folder that accounts other than
// its owner may write to (a lab's folder shared with the pupils' group, as
// `zunta-data lab-setup` prepares it), only the folder's owner, the teacher,
// makes them: a bank file that a pupil's account made would belong to that
// pupil, and the teacher could no longer change the bank. So a pupil's
// program (zunta in teacher mode while no password is set, zunta-data
// import) makes no bank file there; it changes nothing and says so. On any
// other folder whoever may write it makes them, as always.
//
// Taking a test writes no bank file at all: only saving an item, packing and
// importing do, and they all go through here.
#pragma once

#include <string_view>

#include "platform/data_folder.h"

namespace bank {

// Whether this program may make the bank file `name` (Indexes.Dat,
// VOData.Dat or a packing copy): true when it is there already, since
// nothing is made then.
bool MayCreateBankFile(const platform::TDataFolder& folder, std::string_view name);

}  // namespace bank
