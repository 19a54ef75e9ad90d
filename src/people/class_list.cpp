#include "people/class_list.h"

#include <utility>
#include <vector>

#include "people/pupil_list.h"
#include "people/record_file.h"

namespace people {
namespace {

TParsedRecords<TClassCollection> ParseClassFile(std::string_view bytes) {
  // A record whose number is cut off still comes back, with number 0.
  return ParseRecords<TClassCollection>(bytes, [](platform::ByteReader& reader) { return ReadClassItem(reader); });
}

}  // namespace

TClassCollection ParseClassList(std::string_view bytes) { return ParseClassFile(bytes).Records; }

std::string ClassListBytes(const TClassCollection& classes) {
  std::string bytes;
  for (const TClassItem& item : classes) WriteClassItem(bytes, item);
  return bytes;
}

TClassCollection LoadClassList(const platform::DataFolder& folder) {
  const auto bytes = folder.ReadAll(kClassFileName, kMaxClassFileSize);
  return bytes ? ParseClassList(*bytes) : TClassCollection{};
}

bool AppendClassItem(platform::DataFolder& folder, const TClassItem& item) {
  std::string record;
  WriteClassItem(record, item);
  return folder.Append(kClassFileName, record);
}

bool SaveClassList(platform::DataFolder& folder, const TClassCollection& classes) {
  return folder.Replace(kClassFileName, ClassListBytes(classes));
}

std::optional<std::uint16_t> SmallestFreeClassNumber(const TClassCollection& classes) {
  std::vector<bool> taken(0x10000, false);
  for (const TClassItem& item : classes) taken[item.Number] = true;
  for (std::uint32_t number = 1; number <= 0xFFFF; ++number)
    if (!taken[number]) return static_cast<std::uint16_t>(number);
  return std::nullopt;
}

std::optional<TClassItem> NewClassItem(const TClassCollection& classes, std::string_view typedName) {
  if (typedName.empty()) return std::nullopt;
  const auto number = SmallestFreeClassNumber(classes);
  if (!number) return std::nullopt;
  return TClassItem{std::string(typedName.substr(0, kMaxNameLength)), *number};
}

TAddResult AddClass(platform::DataFolder& folder, TClassCollection& classes, TClassItem item) {
  if (item.Name.size() > kMaxNameLength) item.Name.resize(kMaxNameLength);
  if (item.Name.empty()) return {TAddStatus::NotSaved};  // a record the reader would skip
  if (const auto listed = classes.IndexOf(item.Name)) return {TAddStatus::AlreadyListed, *listed};

  // A class list that is there but cannot be read is not an empty one: its
  // classes' pupil files must not be taken for leftovers and emptied.
  const auto current = folder.ReadAll(kClassFileName, kMaxClassFileSize);
  if (!current.Usable()) return {TAddStatus::Unreadable};

  // The pupil file first: should the class record fail, an empty file is
  // all that is left behind.
  if (!folder.Replace(PupilFileName(item.Number), "")) return {TAddStatus::NotSaved};

  bool saved = false;
  if (current && !ParseClassFile(*current).EndsWhole) {
    TClassCollection updated = classes;
    updated.Insert(item);
    saved = SaveClassList(folder, updated);
  } else {
    saved = AppendClassItem(folder, item);
  }
  if (!saved) return {TAddStatus::NotSaved};
  return {TAddStatus::Added, *classes.Insert(std::move(item))};
}

bool DeleteClass(platform::DataFolder& folder, TClassCollection& classes, std::size_t index) {
  if (index >= classes.Count()) return false;
  std::string remaining;
  for (std::size_t i = 0; i < classes.Count(); ++i)
    if (i != index) WriteClassItem(remaining, classes.At(i));
  if (!folder.Replace(kClassFileName, remaining)) return false;

  const std::uint16_t number = classes.At(index).Number;
  classes.RemoveAt(index);
  // Class.dat no longer names the pupil file, so a file that cannot be
  // removed is only a leftover: a class given this number again starts by
  // emptying it.
  RemovePupilFile(folder, number);
  return true;
}

}  // namespace people
