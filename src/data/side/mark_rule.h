// The mark of a session on the school scale from the points earned and the
// points possible, by the test's thresholds or, without them, by the old
// program's rule.
#pragma once

#include <cstdint>
#include <optional>

#include "data/side/test_settings.h"

namespace side {

// Without thresholds, the old rule: 5 * earned / possible rounded to the
// nearest whole number, an exact half upward, and 0 made 1, that is
// (10 * earned + possible) div (2 * possible). With thresholds: 5 when
// earned is at least Five percent of possible, else 4 from Four percent,
// else 3 from Three percent, else 2. Nothing when possible is 0 (no answered
// item carried points). Earned above possible counts as possible. Exact for
// every 64-bit count.
std::optional<int> MarkFor(const std::optional<TMarkThresholds>& thresholds, std::uint64_t earned,
                           std::uint64_t possible);

}  // namespace side
