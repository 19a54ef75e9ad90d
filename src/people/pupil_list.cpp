#include "people/pupil_list.h"

#include <utility>
#include <vector>

#include "people/byte_records.h"

namespace people {
namespace {

struct TParsedPupilFile {
  TPupilCollection Pupils;
  bool EndsWhole = true;  // false when the last name is cut short
};

TParsedPupilFile ParsePupilFile(std::string_view bytes) {
  TParsedPupilFile parsed;
  std::vector<std::string> names;
  TByteReader reader(bytes);
  while (reader.Good() && reader.Remaining() > 0) {
    const auto name = reader.ReadCountedString();
    if (name && !name->empty()) names.emplace_back(*name);
  }
  parsed.Pupils = TPupilCollection::FromFileOrder(std::move(names));
  parsed.EndsWhole = reader.Good();
  return parsed;
}

std::string PupilRecord(std::string_view name) {
  std::string record;
  AppendCountedString(record, name);
  return record;
}

}  // namespace

std::string PupilFileName(std::uint16_t classNumber) {
  std::string name(kPupilFilePrefix);
  name.append(std::to_string(classNumber)).append(kPupilFileSuffix);
  return name;
}

TPupilCollection ParsePupilList(std::string_view bytes) { return ParsePupilFile(bytes).Pupils; }

std::string PupilListBytes(const TPupilCollection& pupils) {
  std::string bytes;
  for (const std::string& name : pupils) AppendCountedString(bytes, name);
  return bytes;
}

TPupilCollection LoadPupilList(const platform::DataFolder& folder, std::uint16_t classNumber) {
  const auto bytes = folder.ReadAll(PupilFileName(classNumber), kMaxPupilFileSize);
  return bytes ? ParsePupilList(*bytes) : TPupilCollection{};
}

bool AppendPupilName(platform::DataFolder& folder, std::uint16_t classNumber, std::string_view name) {
  return folder.Append(PupilFileName(classNumber), PupilRecord(name));
}

bool SavePupilList(platform::DataFolder& folder, std::uint16_t classNumber, const TPupilCollection& pupils) {
  return folder.Replace(PupilFileName(classNumber), PupilListBytes(pupils));
}

bool RemovePupilFile(platform::DataFolder& folder, std::uint16_t classNumber) {
  return folder.Remove(PupilFileName(classNumber));
}

TAddResult AddPupil(platform::DataFolder& folder, std::uint16_t classNumber, TPupilCollection& pupils,
                    std::string name) {
  if (name.size() > kMaxCountedLength) name.resize(kMaxCountedLength);
  if (name.empty()) return {TAddStatus::NotSaved};  // a record the reader would skip
  if (const auto listed = pupils.IndexOf(name)) return {TAddStatus::AlreadyListed, *listed};

  // A pupil file that is there but cannot be read is not an empty one.
  const auto current = folder.ReadAll(PupilFileName(classNumber), kMaxPupilFileSize);
  if (!current.Usable()) return {TAddStatus::Unreadable};
  bool saved = false;
  if (current && !ParsePupilFile(*current).EndsWhole) {
    TPupilCollection updated = pupils;
    updated.Insert(name);
    saved = SavePupilList(folder, classNumber, updated);
  } else {
    saved = AppendPupilName(folder, classNumber, name);
  }
  if (!saved) return {TAddStatus::NotSaved};
  return {TAddStatus::Added, *pupils.Insert(std::move(name))};
}

bool DeletePupil(platform::DataFolder& folder, std::uint16_t classNumber, TPupilCollection& pupils, std::size_t index) {
  if (index >= pupils.Count()) return false;
  std::string remaining;
  for (std::size_t i = 0; i < pupils.Count(); ++i)
    if (i != index) AppendCountedString(remaining, pupils.At(i));
  if (!folder.Replace(PupilFileName(classNumber), remaining)) return false;
  pupils.RemoveAt(index);
  return true;
}

}  // namespace people
