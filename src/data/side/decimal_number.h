// A decimal number as a teacher writes it and a pupil types it: an optional
// sign, digits, and a decimal comma or point with more digits ("-12,5",
// "3.14", ",5"). Held exactly, as whole units of its last digit, so that
// 0.3 within 0.1 of 0.4 is within, which binary fractions get wrong.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace side {

// At most this many digits in all, and this many after the comma.
inline constexpr int kMaxDecimalDigits = 15;
inline constexpr int kMaxDecimalScale = 9;

struct TDecimal {
  std::int64_t Units = 0;  // the value times 10^Scale
  int Scale = 0;           // digits after the comma, 0 to kMaxDecimalScale + 1

  // "-12.5": a point, the digits after it as many as Scale says.
  std::string Text() const;
  friend bool operator==(const TDecimal&, const TDecimal&) = default;
};

// The number `text` holds, blanks at its ends ignored; nothing when it is
// none (a letter, two commas, no digit, too many digits).
std::optional<TDecimal> ParseDecimal(std::string_view text);

// -1, 0 or 1 as a is below, equal to or above b.
int CompareDecimals(const TDecimal& a, const TDecimal& b);
// Whether `x` lies within `tolerance` (not below zero) of `value`, ends
// included; and whether it lies from `from` to `to`, ends included.
bool WithinTolerance(const TDecimal& x, const TDecimal& value, const TDecimal& tolerance);
bool WithinRange(const TDecimal& x, const TDecimal& from, const TDecimal& to);
// Half-way from `from` to `to`, exactly (one digit more after the comma
// where it needs it).
TDecimal Midpoint(const TDecimal& from, const TDecimal& to);

}  // namespace side
