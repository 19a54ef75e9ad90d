/*
 * Reads the wall clock for dates and times and a separate steady clock for intervals.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>

namespace platform {
TMoment TSystemClock::Read() const {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm t{};
  localtime_r(&seconds, &t);
  // The remainder is the part within the second: 1234567 ms leaves 567, stored as 56 hundredths.
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()) % 1000;
  // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
  return {{static_cast<std::uint16_t>(t.tm_year + 1900), static_cast<std::uint16_t>(t.tm_mon + 1),
           static_cast<std::uint16_t>(t.tm_mday)},
          {static_cast<std::uint16_t>(t.tm_hour), static_cast<std::uint16_t>(t.tm_min),
           static_cast<std::uint16_t>(t.tm_sec), static_cast<std::uint16_t>(ms.count() / 10)}};
}

// The steady clock never runs backwards when the time is reset; only differences between two
// readings carry meaning.
std::uint64_t TSystemClock::MonotonicMilliseconds() const {
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

}  // namespace platform
