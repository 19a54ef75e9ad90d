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
  // From the file's mapping when it has one, else read.
  std::optional<std::span<const std::uint8_t>> ReadPiece(std::int64_t position, TReadBuffer& buffer) override;
  bool WriteAt(std::int64_t position, std::span<const std::uint8_t> bytes) override;
  std::optional<TFileTimes> ReadTimes() override;
  bool SetTimes(const TFileTimes& times) override;
  bool Flush() override;

  // Maps the file's first `size` bytes for reading, so that pieces need no
  // copy; without a mapping (when that fails) pieces are read.
  void Map(std::size_t size);

 private:
  int descriptor_;
  const std::uint8_t* mapping_ = nullptr;
  std::size_t mappedSize_ = 0;
};

// Opens an existing regular file for reading and writing, mapped for reading
// its pieces in place. A mapped file that another program cuts short raises
// SIGBUS where the lost bytes are touched; see bus_error_guard.h. None when it is
// missing, refused by the system, not a regular file, or marked read-only
// (no write permission for anyone); a read-only file is refused even where
// the system would let the user write it, as the superuser may.
std::unique_ptr<TPatchTarget> OpenForPatching(const std::string& name);

}  // namespace patcher
