/*
 * Keeps each file as a name and its bytes in one ordered map, which every read and write reaches
 * through Find. Replace and Append insert only when Find misses, and Rename clears the target name
 * first, so no two stored names differ in ASCII case alone. NamesStartingWith and LocksHeld go
 * past Find and compare names byte for byte.
 */
#include "memory_folder.h"

#include <algorithm>

#include "platform/ascii_case.h"

namespace fuzzing {

TMemoryFolder::TFiles::const_iterator TMemoryFolder::Find(std::string_view name) const {
  if (const auto exact = files_.find(name); exact != files_.end()) return exact;
  // The map is ordered by exact bytes, so a match in another case takes a scan of all names.
  return std::find_if(files_.begin(), files_.end(),
                      [&](const auto& file) { return platform::SameIgnoringAsciiCase(file.first, name); });
}

TMemoryFolder::TFiles::iterator TMemoryFolder::Find(std::string_view name) {
  if (const auto exact = files_.find(name); exact != files_.end()) return exact;
  return std::find_if(files_.begin(), files_.end(),
                      [&](const auto& file) { return platform::SameIgnoringAsciiCase(file.first, name); });
}

platform::TFileRead TMemoryFolder::ReadAll(std::string_view name, std::uint64_t limit) const {
  const auto file = Find(name);
  if (file == files_.end()) return {};
  // A file of exactly `limit` bytes is still read: 10 bytes pass a limit of 10, while a limit of 9
  // gives kTooLarge and no bytes.
  if (file->second.size() > limit) return {platform::TReadStatus::kTooLarge, {}};
  return {platform::TReadStatus::kRead, file->second};
}

std::optional<std::string> TMemoryFolder::ReadAt(std::string_view name, std::uint64_t offset,
                                                 std::size_t length) const {
  const auto file = Find(name);
  if (file == files_.end()) return std::nullopt;
  // Reading at or past the end gives an empty string, which keeps it apart from a missing file,
  // and substr would throw for an offset past the end. In a 5-byte file, offset 3 with length 10
  // gives the last 2 bytes.
  if (offset >= file->second.size()) return std::string();
  return file->second.substr(static_cast<std::size_t>(offset), length);
}

std::optional<std::uint64_t> TMemoryFolder::SizeOf(std::string_view name) const {
  const auto file = Find(name);
  if (file == files_.end()) return std::nullopt;
  return file->second.size();
}

bool TMemoryFolder::Exists(std::string_view name) const { return Find(name) != files_.end(); }

bool TMemoryFolder::Replace(std::string_view name, std::string_view bytes) {
  if (const auto file = Find(name); file != files_.end()) {
    // The file keeps the name it was stored under, even if `name` is capitalised differently.
    file->second.assign(bytes);
  } else {
    files_.emplace(std::string(name), std::string(bytes));
  }
  return true;
}

bool TMemoryFolder::Append(std::string_view name, std::string_view bytes) {
  if (const auto file = Find(name); file != files_.end()) {
    file->second.append(bytes);
  } else {
    files_.emplace(std::string(name), std::string(bytes));
  }
  return true;
}

bool TMemoryFolder::Remove(std::string_view name) {
  // A file that isn't there counts as removed.
  if (const auto file = Find(name); file != files_.end()) files_.erase(file);
  return true;
}

bool TMemoryFolder::Rename(std::string_view from, std::string_view to) {
  const auto source = Find(from);
  if (source == files_.end()) return false;
  // The bytes are moved out and the source erased before `to` is removed. When the names differ
  // only in case, Remove(to) would otherwise erase the source itself and leave `source` dangling.
  std::string bytes = std::move(source->second);
  files_.erase(source);
  Remove(to);
  files_.emplace(std::string(to), std::move(bytes));
  return true;
}

std::vector<std::string> TMemoryFolder::NamesStartingWith(std::string_view prefix) const {
  std::vector<std::string> names;
  // Names come out in the map's byte order, and the prefix must match in case too.
  for (const auto& file : files_)
    if (file.first.starts_with(prefix)) names.push_back(file.first);
  return names;
}

std::optional<std::vector<bool>> TMemoryFolder::LocksHeld(const std::vector<std::string>& names) const {
  std::vector<bool> held;
  for (const std::string& name : names) held.push_back(held_.contains(name));
  return held;
}

}  // namespace fuzzing
