// The file to repair on disk, opened for reading and writing.
#pragma once

#include <memory>
#include <string>

#include "patcher/patch_target.h"

namespace patcher {

class TDiskFile final : public TPatchTarget {
 public:
  // Takes ownership of an open descriptor.
  explicit TDiskFile(int descriptor);
  ~TDiskFile() override;
  TDiskFile(const TDiskFile&) = delete;
  TDiskFile& operator=(const TDiskFile&) = delete;

  std::optional<std::size_t> ReadAt(std::int64_t position, std::span<std::uint8_t> buffer) override;
  bool WriteAt(std::int64_t position, std::span<const std::uint8_t> bytes) override;
  std::optional<TFileTimes> ReadTimes() override;
  bool SetTimes(const TFileTimes& times) override;
  bool Flush() override;

 private:
  int descriptor_;
};

// Opens an existing regular file for reading and writing. None when it is
// missing, refused by the system, not a regular file, or marked read-only
// (no write permission for anyone); a read-only file is refused even where
// the system would let the user write it, as the superuser may.
std::unique_ptr<TPatchTarget> OpenForPatching(const std::string& name);

}  // namespace patcher
