// The file being repaired, as the patch procedure sees it: positioned reads
// and writes, and its times. Every operation reports failure as a value.
#pragma once

#include <sys/types.h>
#include <time.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "patcher/sequences.h"

namespace patcher {

// The times kept across a patch. The last-write time is restored exactly,
// nanoseconds included; the access time is put back as it was read.
struct TFileTimes {
  timespec LastAccess{};
  timespec LastWrite{};
};

class TPatchTarget {
 public:
  virtual ~TPatchTarget() = default;

  // Reads from `position` until `buffer` is full or the file ends; the number
  // of bytes read, or none when positioning or reading failed.
  virtual std::optional<std::size_t> ReadAt(std::int64_t position, std::span<std::uint8_t> buffer) = 0;
  // The bytes from `position` on, as many as `buffer` holds or fewer at the
  // end of the file: read into `buffer`, or shown where they lie when the
  // file can do that without a copy. None when positioning or reading failed.
  virtual std::optional<std::span<const std::uint8_t>> ReadPiece(std::int64_t position, TReadBuffer& buffer) {
    const auto count = ReadAt(position, buffer);
    if (!count || *count > buffer.size()) return std::nullopt;
    return std::span<const std::uint8_t>(buffer.data(), *count);
  }
  // Writes all of `bytes` at `position`; false when any part failed.
  virtual bool WriteAt(std::int64_t position, std::span<const std::uint8_t> bytes) = 0;
  virtual std::optional<TFileTimes> ReadTimes() = 0;
  virtual bool SetTimes(const TFileTimes& times) = 0;
  // Makes what was written and the restored times durable.
  virtual bool Flush() = 0;
};

}  // namespace patcher
