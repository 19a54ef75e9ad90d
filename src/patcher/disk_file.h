// The file to repair on disk, opened for reading and writing.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "patcher/patch_target.h"

namespace patcher {

// The file's bytes are read from the system in pieces of this size, as `cat`
// reads, each holding two of the scan's overlapping pieces; a read of that
// size costs the same per byte however the page cache holds the file.
inline constexpr std::size_t kSystemReadSize = std::size_t{128} << 10;
static_assert(2 * kReadBufferSize - kReadOverlap <= kSystemReadSize);

class TDiskFile final : public TPatchTarget {
 public:
  // Takes ownership of an open descriptor of a file `size` bytes long.
  TDiskFile(int descriptor, std::int64_t size);
  ~TDiskFile() override;
  TDiskFile(const TDiskFile&) = delete;
  TDiskFile& operator=(const TDiskFile&) = delete;

  // A read that ends before the size the file had when it was opened fails:
  // another program cut the file short, and what is left is not the file
  // that was to be scanned.
  std::optional<std::size_t> ReadAt(std::int64_t position, std::span<std::uint8_t> buffer) override;
  // Shown from the bytes of the last system read when they hold the piece,
  // else read from `position` on in one system read; into `buffer` only when
  // the file's own read buffer could not be had.
  std::optional<std::span<const std::uint8_t>> ReadPiece(std::int64_t position, TReadBuffer& buffer) override;
  bool WriteAt(std::int64_t position, std::span<const std::uint8_t> bytes) override;
  std::optional<TFileTimes> ReadTimes() override;
  bool SetTimes(const TFileTimes& times) override;
  bool Flush() override;

 private:
  struct alignas(64) TSystemRead : std::array<std::uint8_t, kSystemReadSize> {};

  int descriptor_;
  std::int64_t sizeAtOpen_;
  std::unique_ptr<TSystemRead> read_;  // the last system read, null when memory was short
  std::int64_t readStart_ = -1;        // its file offset; -1 before the first and after a write
  std::size_t readCount_ = 0;          // the bytes it got; fewer than its size at the end of the file
};

// Opens an existing regular file for reading and writing. None when it is
// missing, refused by the system, not a regular file, or marked read-only
// (no write permission for anyone); a read-only file is refused even where
// the system would let the user write it, as the superuser may.
std::unique_ptr<TPatchTarget> OpenForPatching(const std::string& name);

}  // namespace patcher
