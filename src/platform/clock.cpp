/*
 * Supplies local date and time from the system clock, and a separate millisecond count for
 * measuring intervals.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>

namespace platform {
namespace {

std::tm LocalNow(int* hundredths) {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  if (hundredths) {
    // Taken from the same reading as the seconds, so both describe one moment: 12345 ms leaves
    // 345, which gives 34 hundredths.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()) % 1000;
    *hundredths = static_cast<int>(ms.count() / 10);
  }
  return local;
}

}  // namespace

Date SystemClock::Today() const {
  const std::tm t = LocalNow(nullptr);
  // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
  return {static_cast<std::uint16_t>(t.tm_year + 1900), static_cast<std::uint16_t>(t.tm_mon + 1),
          static_cast<std::uint16_t>(t.tm_mday)};
}

TimeOfDay SystemClock::Now() const {
  int hundredths = 0;
  const std::tm t = LocalNow(&hundredths);
  return {static_cast<std::uint16_t>(t.tm_hour), static_cast<std::uint16_t>(t.tm_min),
          static_cast<std::uint16_t>(t.tm_sec), static_cast<std::uint16_t>(hundredths)};
}

std::uint64_t SystemClock::MonotonicMilliseconds() const {
  // steady_clock never runs backwards when the system time is set; its starting point is
  // arbitrary, so only differences mean anything.
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
}

}  // namespace platform
