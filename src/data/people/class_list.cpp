#include "data/people/class_list.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "data/people/pupil_list.h"
#include "data/people/record_file.h"

namespace people {
namespace {

TParsedRecords<TClassCollection> ParseClassFile(std::string_view bytes) {
  // A record whose number is cut off still comes back, with number 0.
  return ParseRecords<TClassCollection>(bytes, [](platform::TByteReader& reader) { return ReadClassItem(reader); });
}

}  // namespace

TClassCollection ParseClassList(std::string_view bytes) { return ParseClassFile(bytes).Records; }

std::string ClassListBytes(const TClassCollection& classes) {
  std::string bytes;
  for (const TClassItem& item : classes) WriteClassItem(bytes, item);
  return bytes;
}

TClassCollection LoadClassList(const platform::TDataFolder& folder) {
  const auto bytes = folder.ReadAll(kClassFileName, kMaxClassFileSize);
  return bytes ? ParseClassList(*bytes) : TClassCollection{};
}

bool AppendClassItem(platform::TDataFolder& folder, const TClassItem& item) {
  std::string record;
  WriteClassItem(record, item);
  return folder.Append(kClassFileName, record);
}

bool SaveClassList(platform::TDataFolder& folder, const TClassCollection& classes) {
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

// Every change of Class.dat reads the file again under its lock and builds
// on what it holds then, so two teachers editing the classes at once on a
// shared folder both keep their change; the list in memory follows the file.
TAddResult AddClass(platform::TDataFolder& folder, TClassCollection& classes, TClassItem item) {
  if (item.Name.size() > kMaxNameLength) item.Name.resize(kMaxNameLength);
  if (item.Name.empty()) return {TAddStatus::kNotSaved};  // a record the reader would skip
  if (const auto listed = classes.IndexOf(item.Name)) return {TAddStatus::kAlreadyListed, *listed};

  const auto locked = folder.Lock(kClassFileName, platform::TLockKind::kExclusive, platform::TLockWait::kWait);
  if (!locked) return {TAddStatus::kNotLocked};
  // A class list that is there but cannot be read is not an empty one: its
  // classes' pupil files must not be taken for leftovers and emptied.
  const auto current = folder.ReadAll(kClassFileName, kMaxClassFileSize);
  if (!current.Usable()) return {TAddStatus::kUnreadable};
  TParsedRecords<TClassCollection> parsed = current ? ParseClassFile(*current) : TParsedRecords<TClassCollection>{};
  if (const auto listed = parsed.Records.IndexOf(item.Name)) {
    classes = std::move(parsed.Records);
    return {TAddStatus::kAlreadyListed, *listed};
  }
  // Another program may have given the number away meanwhile.
  if (std::any_of(parsed.Records.begin(), parsed.Records.end(),
                  [&](const TClassItem& listed) { return listed.Number == item.Number; })) {
    const auto number = SmallestFreeClassNumber(parsed.Records);
    if (!number) return {TAddStatus::kNoFreeNumber};
    item.Number = *number;
  }

  // The pupil file first: should the class record fail, an empty file is
  // all that is left behind.
  if (!folder.Replace(PupilFileName(item.Number), "")) return {TAddStatus::kNotSaved};

  TClassCollection updated = parsed.Records;
  updated.Insert(item);
  const bool saved = parsed.EndsWhole ? AppendClassItem(folder, item) : SaveClassList(folder, updated);
  if (!saved) return {TAddStatus::kNotSaved};
  classes = std::move(updated);
  return {TAddStatus::kAdded, *classes.IndexOf(item.Name)};
}

bool DeleteClass(platform::TDataFolder& folder, TClassCollection& classes, std::size_t index) {
  if (index >= classes.Count()) return false;
  const std::string name = classes.At(index).Name;
  const auto locked = folder.Lock(kClassFileName, platform::TLockKind::kExclusive, platform::TLockWait::kWait);
  if (!locked) return false;
  const auto current = folder.ReadAll(kClassFileName, kMaxClassFileSize);
  if (!current.Usable()) return false;
  TClassCollection updated = current ? ParseClassFile(*current).Records : TClassCollection{};
  const auto listed = updated.IndexOf(name);
  if (!listed) {  // another program deleted it already
    classes = std::move(updated);
    return true;
  }
  const std::uint16_t number = updated.At(*listed).Number;
  updated.RemoveAt(*listed);
  if (!SaveClassList(folder, updated)) return false;
  classes = std::move(updated);
  // Class.dat no longer names the pupil file, so a file that cannot be
  // removed is only a leftover: a class given this number again starts by
  // emptying it.
  RemovePupilFile(folder, number);
  return true;
}

}  // namespace people
