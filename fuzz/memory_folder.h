// A data folder held in memory, so a fuzz run reads and writes files without
// touching the disk. Like the real folder it finds a name whatever its
// capitalisation (the exact name first), creates a file under the name it is
// given and never fails: every failure a reader sees comes from the bytes.
// Its locks are held by no other program, except those a fuzzer says are.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data_folder.h"

namespace fuzzing {

class TMemoryFolder final : public platform::TDataFolder {
 public:
  platform::TFileRead ReadAll(std::string_view name, std::uint64_t limit = platform::kDefaultReadLimit) const override;
  std::optional<std::string> ReadAt(std::string_view name, std::uint64_t offset, std::size_t length) const override;
  std::optional<std::uint64_t> SizeOf(std::string_view name) const override;
  bool Exists(std::string_view name) const override;
  bool Replace(std::string_view name, std::string_view bytes) override;
  bool Append(std::string_view name, std::string_view bytes) override;
  bool Remove(std::string_view name) override;
  bool Rename(std::string_view from, std::string_view to) override;
  std::vector<std::string> NamesStartingWith(std::string_view prefix) const override;
  std::optional<std::vector<bool>> LocksHeld(const std::vector<std::string>& names) const override;

  // Another program holds the lock of `name` from now on.
  void HoldLockOf(std::string name) { held_.insert(std::move(name)); }

 private:
  using TFiles = std::map<std::string, std::string, std::less<>>;
  TFiles::const_iterator Find(std::string_view name) const;
  TFiles::iterator Find(std::string_view name);

  TFiles files_;
  std::set<std::string, std::less<>> held_;
};

}  // namespace fuzzing
