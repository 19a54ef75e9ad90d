/*
 * Keeps an item's picture as two things in step: a file in the data folder and its name in the
 * side data of the item's test. A new file is written before the side data name it, and an old one
 * is removed after they stop naming it, so a stop halfway leaves at worst a file that nothing
 * names. The functions that take a record go by an id that is its own alone; AttachPicture gives
 * one where it is missing, while the others take its absence as having no picture.
 */
#include "data/side/picture_attach.h"

#include <algorithm>
#include <optional>

#include "data/side/item_picture.h"
#include "data/side/side_json.h"
#include "data/side/test_side_file.h"
#include "platform/cp866.h"

namespace side {
namespace {

constexpr std::string_view kIndexNotSaved = "Не удалось записать индекс заданий; рисунок не прикреплён."_cp;
constexpr std::string_view kFileNotWritten =
    "Не удалось записать файл рисунка в папку данных; рисунок не прикреплён."_cp;
constexpr std::string_view kSideNotWritten =
    "Не удалось записать файл настроек контрольной; рисунок остался прежним."_cp;
// Revisions tried past the highest one found, when other PCs attach at once.
constexpr std::uint32_t kRevisionTries = 64;

// The item's side data in `file`, made when `make` and it has none.
TItemSide* ItemIn(TTestSideFile& file, TItemId id, bool make) {
  const auto found =
      std::find_if(file.Items.begin(), file.Items.end(), [&](const TItemSide& item) { return item.Id == id; });
  if (found != file.Items.end()) return &*found;
  if (!make) return nullptr;
  return &file.Items.emplace_back(TItemSide{id, "{}"});
}

// Names `name` as the item's picture (none: takes it away) and returns the
// file it named before. An item left without data is dropped.
std::optional<std::string> SetPictureOf(TTestSideFile& file, TItemId id, const std::optional<std::string>& name) {
  // With no name to set, no entry is made, so taking a picture away from an item without data
  // changes nothing.
  TItemSide* item = ItemIn(file, id, name.has_value());
  if (!item) return std::nullopt;
  std::optional<std::string> before = PictureFileOf(*item);
  json::TJson data = json::ParseObjectLine(item->Json).value_or(json::TJson::object());
  if (name)
    data[std::string(kPictureKey)] = *name;
  else
    data.erase(std::string(kPictureKey));
  if (data.empty()) {
    // Erasing ends the life of what `item` points at, so `before` was copied out first.
    std::erase_if(file.Items, [&](const TItemSide& other) { return other.Id == id; });
    return before;
  }
  item->Json = data.dump();
  return before;
}

// The highest revision of the item's picture files in the folder.
std::uint32_t HighestRevision(const platform::TDataFolder& folder, TItemId id) {
  // Stays 0 when the item has no picture file, so its first revision is 1.
  std::uint32_t highest = 0;
  for (const std::string& name : folder.NamesStartingWith(kPictureFilePrefix))
    if (const auto parsed = ParsePictureFileName(name); parsed && parsed->Id == id)
      highest = std::max(highest, parsed->Revision);
  return highest;
}

// Writes `bytes` to a picture file of a revision no file has yet.
std::optional<std::string> WriteNewPictureFile(platform::TDataFolder& folder, TItemId id, std::string_view bytes,
                                               picture::TPictureFormat format) {
  const std::uint32_t first = HighestRevision(folder, id) + 1;
  // Files of revisions 1 and 3 lead to 4: gaps are not filled. The test against 0 stops the count
  // when it wraps past the 32-bit maximum.
  for (std::uint32_t revision = first; revision - first < kRevisionTries && revision != 0; ++revision) {
    std::string name = PictureFileName(id, revision, format);
    if (folder.Create(name, bytes)) return name;
    // A file under this name now means that another PC took the revision in between, so the next
    // one is tried.
    if (!folder.Exists(name)) return std::nullopt;  // could not be written at all
  }
  return std::nullopt;
}

// Takes the picture of the item `id` of `test` away, when it has one.
TPictureChange TakePictureAway(platform::TDataFolder& folder, std::uint8_t test, TItemId id) {
  TSideFileRead read = ReadTestSideFile(folder, test);
  if (read.State == TSideFileState::kMissing) return {true, {}, {}};
  if (read.State != TSideFileState::kRead) return {false, read.Message, {}};
  // Looked at first without writing, so an item with no picture costs no update of the side file.
  const TItemSide* item = ItemIn(read.File, id, false);
  if (!item || !PictureFileOf(*item)) return {true, {}, {}};
  // Filled in by the update itself, so it is the name the side file held at that moment, which may
  // differ from the one read above.
  std::optional<std::string> removed;
  const TSideUpdate update =
      UpdateTestSideFile(folder, test, [&](TTestSideFile& file) { removed = SetPictureOf(file, id, std::nullopt); });
  if (update.Outcome != TSideUpdateOutcome::kWritten)
    return {false, update.Message.empty() ? std::string(kSideNotWritten) : update.Message, {}};
  if (removed) folder.Remove(*removed);
  return {true, {}, {}};
}

}  // namespace

std::string PictureProblem(picture::TDecodeState state) {
  switch (state) {
    case picture::TDecodeState::kDecoded: return {};
    case picture::TDecodeState::kNotAPicture: return std::string("Это не рисунок: годятся файлы PNG и JPEG."_cp);
    case picture::TDecodeState::kTooManyBytes: return std::string("Файл рисунка больше 16 МБ: уменьшите его."_cp);
    case picture::TDecodeState::kTooManyPixels:
      return std::string("Рисунок слишком велик: больше 24 миллионов точек или сторона больше 12000 точек."_cp);
    // Leaves the switch for the text below, which thus also serves a state with no case here.
    case picture::TDecodeState::kDamaged: break;
  }
  return std::string("Файл рисунка повреждён, обрезан или такой рисунок не читается."_cp);
}

std::optional<std::string> PictureOfItem(const platform::TDataFolder& folder, const bank::TItemIndex& index,
                                         const bank::TIndexRecord& record) {
  const std::optional<TItemId> id = TItemIdCensus(index).UniqueIdOf(record);
  if (!id) return std::nullopt;
  const TSideFileRead read = ReadTestSideFile(folder, record.Test);
  if (read.State != TSideFileState::kRead) return std::nullopt;
  const TTestPictures pictures = PicturesOfTest(index, read.File, record.Test);
  const auto found = pictures.find(*id);
  if (found == pictures.end()) return std::nullopt;
  return found->second;
}

TPictureChange AttachPicture(platform::TDataFolder& folder, bank::TItemIndex& index, bank::TIndexRecord& record,
                             std::string_view bytes, platform::TRandom& random) {
  const picture::TDecoded decoded = picture::Decode(bytes);
  if (!decoded.Decoded()) return {false, PictureProblem(decoded.State), {}};
  std::optional<TItemId> id = TItemIdCensus(index).UniqueIdOf(record);
  if (!id) {
    // Kept to put the record back if the index cannot be saved, so that memory does not hold an id
    // the disk lacks.
    const auto kept = record.Reserved;
    id = GiveFreshItemId(index, record, random);
    if (!index.SaveIndex(folder)) {
      record.Reserved = kept;
      return {false, std::string(kIndexNotSaved), {}};
    }
  }
  const std::optional<std::string> name = WriteNewPictureFile(folder, *id, bytes, *picture::FormatOf(bytes));
  if (!name) return {false, std::string(kFileNotWritten), {}};
  std::optional<std::string> replaced;
  const TSideUpdate update =
      UpdateTestSideFile(folder, record.Test, [&](TTestSideFile& file) { replaced = SetPictureOf(file, *id, name); });
  if (update.Outcome != TSideUpdateOutcome::kWritten) {
    // The side data do not name the new file, so it is taken back and the old picture stays in
    // force.
    folder.Remove(*name);
    return {false, update.Message.empty() ? std::string(kSideNotWritten) : update.Message, {}};
  }
  // The item may have named no file before; the comparison keeps the file just attached from being
  // removed.
  if (replaced && *replaced != *name) folder.Remove(*replaced);
  return {true, {}, *name};
}

TPictureChange RemovePicture(platform::TDataFolder& folder, const bank::TItemIndex& index,
                             const bank::TIndexRecord& record) {
  const std::optional<TItemId> id = TItemIdCensus(index).UniqueIdOf(record);
  // Side data apply only through an id that is the record's own, so without one there is nothing
  // to take away.
  if (!id) return {true, {}, {}};
  return TakePictureAway(folder, record.Test, *id);
}

void ForgetItemPicture(platform::TDataFolder& folder, std::uint8_t test, TItemId id) {
  // The result is dropped, so the caller does not learn whether the side file could be changed.
  TakePictureAway(folder, test, id);
}

}  // namespace side
