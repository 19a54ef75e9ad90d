// The date and time a log record carries: six unsigned 16-bit little-endian
// words, day, month, year, hour, minute, second (12 bytes).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock.h"

namespace session {

struct TLogStamp {
  std::uint16_t Day = 0;
  std::uint16_t Month = 0;
  std::uint16_t Year = 0;
  std::uint16_t Hour = 0;
  std::uint16_t Minute = 0;
  std::uint16_t Second = 0;

  friend bool operator==(const TLogStamp&, const TLogStamp&) = default;
};

inline constexpr std::size_t kLogStampSize = 12;

// The clock's date and time now, from one reading.
TLogStamp StampNow(const platform::TClock& clock);

// Appends the stamp's 12 bytes.
void AppendStamp(std::string& out, const TLogStamp& stamp);

// Seconds since 1970 of the stamp's date and time, counted as if they were
// UTC (so two stamps of one PC differ by the seconds between them); nothing
// for a date or time that is none.
std::optional<std::int64_t> SecondsOf(const TLogStamp& stamp);
// The same for a moment of the clock.
TLogStamp StampOf(const platform::TMoment& moment);

// The stamp held by 12 bytes; the caller checks there are 12 (words that are
// not there read as 0).
TLogStamp DecodeStamp(std::string_view twelveBytes);

}  // namespace session
