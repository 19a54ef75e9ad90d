/*
 * The seed counts hundredths of a second since midnight: 01:00:00.05 gives 360005.
 */
#include "platform/random.h"

#include "platform/clock.h"

namespace platform {

std::uint32_t SeedFromTimeOfDay() {
  const TTimeOfDay t = TSystemClock().Now();
  return ((static_cast<std::uint32_t>(t.Hour) * 60 + t.Minute) * 60 + t.Second) * 100 + t.Hundredths;
}

}  // namespace platform
