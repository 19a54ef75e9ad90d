// The folder that holds the program's data files. Names are looked up
// whatever their capitalisation on disk; a new file gets the name the program
// uses. Rewrites are atomic and appends are whole, so an interrupted write
// never leaves a half-written file or loses what was stored before.
// Failures come back as values; the caller decides what the user sees.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class DataFolder {
 public:
  virtual ~DataFolder() = default;

  // The whole file, or nothing when it is missing or cannot be read.
  virtual std::optional<std::string> ReadAll(std::string_view name) const = 0;
  // Up to `length` bytes from `offset` (fewer at the end of the file, none
  // past it), or nothing when the file is missing or cannot be read.
  virtual std::optional<std::string> ReadAt(std::string_view name, std::uint64_t offset,
                                            std::size_t length) const = 0;
  virtual std::optional<std::uint64_t> SizeOf(std::string_view name) const = 0;
  virtual bool Exists(std::string_view name) const = 0;

  // Creates or replaces the file so that it holds exactly `bytes`. On failure
  // the previous content stays whole.
  virtual bool Replace(std::string_view name, std::string_view bytes, bool ownerOnly = false) = 0;
  // Appends `bytes` in one piece and makes them durable; creates a missing
  // file. On failure the file is left as it was before the call.
  virtual bool Append(std::string_view name, std::string_view bytes) = 0;
  // Deletes the file; a missing file counts as deleted.
  virtual bool Remove(std::string_view name) = 0;
  // Renames `from` to `to`, replacing `to` when it exists.
  virtual bool Rename(std::string_view from, std::string_view to) = 0;
};

// The real folder on disk.
class DiskFolder final : public DataFolder {
 public:
  explicit DiskFolder(std::filesystem::path directory);

  std::optional<std::string> ReadAll(std::string_view name) const override;
  std::optional<std::string> ReadAt(std::string_view name, std::uint64_t offset,
                                    std::size_t length) const override;
  std::optional<std::uint64_t> SizeOf(std::string_view name) const override;
  bool Exists(std::string_view name) const override;
  bool Replace(std::string_view name, std::string_view bytes, bool ownerOnly = false) override;
  bool Append(std::string_view name, std::string_view bytes) override;
  bool Remove(std::string_view name) override;
  bool Rename(std::string_view from, std::string_view to) override;

  // The path of an existing entry whose name matches `name` ignoring ASCII
  // letter case (an exact match first), or the folder joined with `name`.
  std::filesystem::path Resolve(std::string_view name) const;
  const std::filesystem::path& Directory() const { return directory_; }

 private:
  bool SyncDirectory() const;
  std::filesystem::path directory_;
};

}  // namespace platform
