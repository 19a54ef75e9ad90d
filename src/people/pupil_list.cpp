/*
 * Keeps each class's pupils in a file of counted strings, named by the class number, and changes
 * that file together with the caller's collection. Loading parses the records in turn; adding
 * appends one record or, after a cut tail, rewrites the file; deleting rewrites it without the
 * entry. AddPupil and DeletePupil write the file first and touch the collection only on success,
 * so a failed write leaves the list as it was.
 */
#include "people/pupil_list.h"

#include <utility>
#include <vector>

#include "people/record_file.h"
#include "platform/byte_writer.h"

namespace people {
namespace {

TParsedRecords<TPupilCollection> ParsePupilFile(std::string_view bytes) {
  return ParseRecords<TPupilCollection>(bytes, [](platform::ByteReader& reader) -> std::optional<std::string> {
    const auto name = reader.ReadCountedString();
    if (!name || name->empty()) return std::nullopt;
    return std::string(*name);
  });
}

std::string PupilRecord(std::string_view name) {
  std::string record;
  platform::AppendCountedString(record, name);
  return record;
}

}  // namespace

std::string PupilFileName(std::uint16_t classNumber) {
  std::string name(kPupilFilePrefix);
  name.append(std::to_string(classNumber)).append(kPupilFileSuffix);
  return name;
}

TPupilCollection ParsePupilList(std::string_view bytes) { return ParsePupilFile(bytes).Records; }

std::string PupilListBytes(const TPupilCollection& pupils) {
  std::string bytes;
  for (const std::string& name : pupils) platform::AppendCountedString(bytes, name);
  return bytes;
}

TPupilCollection LoadPupilList(const platform::DataFolder& folder, std::uint16_t classNumber) {
  const auto bytes = folder.ReadAll(PupilFileName(classNumber), kMaxPupilFileSize);
  // A failed read gives the same empty list as a class without pupils, which is why AddPupil reads
  // the file itself.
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
  // Cut before the lookup, so that the name compared with the list is the one the record will
  // hold.
  if (name.size() > platform::kMaxCountedLength) name.resize(platform::kMaxCountedLength);
  if (name.empty()) return {TAddStatus::NotSaved};  // a record the reader would skip
  if (const auto listed = pupils.IndexOf(name)) return {TAddStatus::AlreadyListed, *listed};

  // A pupil file that is there but cannot be read is not an empty one.
  const auto current = folder.ReadAll(PupilFileName(classNumber), kMaxPupilFileSize);
  if (!current.Usable()) return {TAddStatus::Unreadable};
  bool saved = false;
  // A record appended after a cut one would be read as its missing rest: if the last record
  // announces 10 bytes and holds 4, it would swallow the first 6 of the new one. Rewriting from
  // the collection drops the broken tail.
  if (current && !ParsePupilFile(*current).EndsWhole) {
    // Saved from a copy, so that `pupils` does not gain the name if the write fails.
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
    if (i != index) platform::AppendCountedString(remaining, pupils.At(i));
  if (!folder.Replace(PupilFileName(classNumber), remaining)) return false;
  pupils.RemoveAt(index);
  return true;
}

}  // namespace people
