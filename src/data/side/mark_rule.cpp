/*
 * Turns earned and possible points into a mark with whole-number arithmetic alone.
 */
#include "data/side/mark_rule.h"

#include <algorithm>

namespace side {

std::optional<int> MarkFor(const std::optional<TMarkThresholds>& thresholds, std::uint64_t earned,
                           std::uint64_t possible) {
  if (possible == 0) return std::nullopt;
  // 128 bits, so that no product of a 64-bit count can overflow.
  using TWide = unsigned __int128;
  const TWide right = std::min(earned, possible), total = possible;
  if (!thresholds) {
    // 7 of 10 gives (70 + 10) / 20 = 4; 0 of 10 gives 10 / 20 = 0, raised to 1 below.
    const auto mark = static_cast<int>((10 * right + total) / (2 * total));
    return std::max(mark, 1);
  }
  // Multiplied out, so nothing is rounded: 2 of 3 misses 67 percent, as 200 < 201.
  const auto reaches = [&](std::uint8_t percent) { return 100 * right >= TWide{percent} * total; };
  if (reaches(thresholds->Five)) return 5;
  if (reaches(thresholds->Four)) return 4;
  if (reaches(thresholds->Three)) return 3;
  return 2;
}

}  // namespace side
