/*
 * Counts the hundredths of a second since midnight as a seed: 01:02:03.04 gives 372304.
 */
#include "platform/random.h"

#include "platform/clock.h"

namespace platform {

std::uint32_t SeedFromTimeOfDay() {
  const TimeOfDay t = SystemClock().Now();
  return ((static_cast<std::uint32_t>(t.hour) * 60 + t.minute) * 60 + t.second) * 100 + t.hundredths;
}

}  // namespace platform
