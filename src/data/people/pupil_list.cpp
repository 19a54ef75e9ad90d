#include "data/people/pupil_list.h"

#include <utility>
#include <vector>

#include "data/people/record_file.h"
#include "platform/ascii_case.h"
#include "platform/byte_writer.h"

namespace people {
namespace {

TParsedRecords<TPupilCollection> ParsePupilFile(std::string_view bytes) {
  return ParseRecords<TPupilCollection>(bytes, [](platform::TByteReader& reader) -> std::optional<std::string> {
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

std::optional<std::uint16_t> PupilFileNumber(std::string_view fileName) {
  const std::size_t prefix = kPupilFilePrefix.size(), suffix = kPupilFileSuffix.size();
  if (fileName.size() <= prefix + suffix || !platform::StartsIgnoringAsciiCase(fileName, kPupilFilePrefix) ||
      !platform::EndsIgnoringAsciiCase(fileName, kPupilFileSuffix))
    return std::nullopt;
  // The number as PupilFileName writes it: decimal, no leading zeros, 16 bits.
  const std::string_view digits = fileName.substr(prefix, fileName.size() - prefix - suffix);
  if (digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string_view::npos ||
      (digits.size() > 1 && digits[0] == '0'))
    return std::nullopt;
  std::uint32_t number = 0;
  for (const char digit : digits) number = number * 10 + static_cast<std::uint32_t>(digit - '0');
  if (number > 0xFFFF) return std::nullopt;
  return static_cast<std::uint16_t>(number);
}

TPupilCollection ParsePupilList(std::string_view bytes) { return ParsePupilFile(bytes).Records; }

std::string PupilListBytes(const TPupilCollection& pupils) {
  std::string bytes;
  for (const std::string& name : pupils) platform::AppendCountedString(bytes, name);
  return bytes;
}

TPupilCollection LoadPupilList(const platform::TDataFolder& folder, std::uint16_t classNumber) {
  const auto bytes = folder.ReadAll(PupilFileName(classNumber), kMaxPupilFileSize);
  return bytes ? ParsePupilList(*bytes) : TPupilCollection{};
}

std::optional<std::size_t> CountPupils(const platform::TDataFolder& folder, std::uint16_t classNumber) {
  const auto bytes = folder.ReadAll(PupilFileName(classNumber), kMaxPupilFileSize);
  if (bytes.Missing()) return 0;
  if (!bytes) return std::nullopt;
  return ParsePupilList(*bytes).Count();
}

bool AppendPupilName(platform::TDataFolder& folder, std::uint16_t classNumber, std::string_view name) {
  return folder.Append(PupilFileName(classNumber), PupilRecord(name));
}

bool SavePupilList(platform::TDataFolder& folder, std::uint16_t classNumber, const TPupilCollection& pupils) {
  return folder.Replace(PupilFileName(classNumber), PupilListBytes(pupils));
}

bool RemovePupilFile(platform::TDataFolder& folder, std::uint16_t classNumber) {
  return folder.Remove(PupilFileName(classNumber));
}

// Every change of a pupil file reads the file again under its lock and
// builds on what it holds then, so two teachers adding pupils at once on a
// shared folder both keep their pupil; the list in memory follows the file.
TAddResult AddPupil(platform::TDataFolder& folder, std::uint16_t classNumber, TPupilCollection& pupils,
                    std::string name) {
  if (name.size() > platform::kMaxCountedLength) name.resize(platform::kMaxCountedLength);
  if (name.empty()) return {TAddStatus::kNotSaved};  // a record the reader would skip
  if (const auto listed = pupils.IndexOf(name)) return {TAddStatus::kAlreadyListed, *listed};

  const std::string fileName = PupilFileName(classNumber);
  const auto locked = folder.Lock(fileName, platform::TLockKind::kExclusive, platform::TLockWait::kWait);
  if (!locked) return {TAddStatus::kNotLocked};
  // A pupil file that is there but cannot be read is not an empty one.
  const auto current = folder.ReadAll(fileName, kMaxPupilFileSize);
  if (!current.Usable()) return {TAddStatus::kUnreadable};
  TParsedRecords<TPupilCollection> parsed = current ? ParsePupilFile(*current) : TParsedRecords<TPupilCollection>{};
  if (const auto listed = parsed.Records.IndexOf(name)) {
    pupils = std::move(parsed.Records);
    return {TAddStatus::kAlreadyListed, *listed};
  }
  TPupilCollection updated = parsed.Records;
  updated.Insert(name);
  const bool saved =
      parsed.EndsWhole ? AppendPupilName(folder, classNumber, name) : SavePupilList(folder, classNumber, updated);
  if (!saved) return {TAddStatus::kNotSaved};
  pupils = std::move(updated);
  return {TAddStatus::kAdded, *pupils.IndexOf(name)};
}

bool DeletePupil(platform::TDataFolder& folder, std::uint16_t classNumber, TPupilCollection& pupils,
                 std::size_t index) {
  if (index >= pupils.Count()) return false;
  const std::string name = pupils.At(index);
  const std::string fileName = PupilFileName(classNumber);
  const auto locked = folder.Lock(fileName, platform::TLockKind::kExclusive, platform::TLockWait::kWait);
  if (!locked) return false;
  const auto current = folder.ReadAll(fileName, kMaxPupilFileSize);
  if (!current.Usable()) return false;
  TPupilCollection updated = current ? ParsePupilFile(*current).Records : TPupilCollection{};
  if (const auto listed = updated.IndexOf(name)) {
    updated.RemoveAt(*listed);
    if (!SavePupilList(folder, classNumber, updated)) return false;
  }
  pupils = std::move(updated);
  return true;
}

}  // namespace people
