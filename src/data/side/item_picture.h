// The picture of an item: a PNG or JPEG file in the data folder, named in
// the item's side data (TestNNN.jsn, "items" -> id -> "picture"):
//
//   "items": {"1f2e3d4c5b6a7988": {"picture": "Pic-1f2e3d4c5b6a7988-2.jpg"}}
//
// The file's name is derived from the item id and a revision number that
// every attachment raises, so a picture is never overwritten in place: a new
// one goes to a new file, the side file is switched over to it, and only
// then is the old file removed (picture_attach.h). The names are not DOS 8.3
// names: the old program never sees pictures, and they keep their names on
// every file system that holds long names.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "data/bank/item_index.h"
#include "data/side/item_ids.h"
#include "data/side/test_side_file.h"
#include "picture/picture_decoder.h"
#include "platform/data_folder.h"

namespace side {

inline constexpr std::string_view kPictureFilePrefix = "Pic-";
// The field of an item's side data that names its picture file.
inline constexpr std::string_view kPictureKey = "picture";

// "Pic-1f2e3d4c5b6a7988-2.jpg".
std::string PictureFileName(TItemId id, std::uint32_t revision, picture::TPictureFormat format);
struct TPictureFileName {
  TItemId Id = 0;
  std::uint32_t Revision = 0;
};
// What a picture file's name says, whatever its capitalisation; nothing for
// any other name.
std::optional<TPictureFileName> ParsePictureFileName(std::string_view name);

// The picture file the item's side data name, or nothing (none, or a value
// that is no picture file's name).
std::optional<std::string> PictureFileOf(const TItemSide& item);

// The picture files of the items of `test`, by item id: only those whose
// side data apply, the id held by one record of the index alone.
using TTestPictures = std::unordered_map<TItemId, std::string>;
TTestPictures PicturesOfTest(const bank::TItemIndex& index, const TTestSideFile& file, std::uint8_t test);

// The picture file `name` read and decoded (see picture::Decode for the
// sizes); a file that is missing or cannot be read is damaged.
picture::TDecoded ReadPicture(const platform::TDataFolder& folder, std::string_view name, int atLeastWidth = 0,
                              int atLeastHeight = 0);

}  // namespace side
