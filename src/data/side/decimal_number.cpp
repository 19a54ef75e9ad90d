/*
 * Parses, prints and compares decimals without floating point. Two numbers are first brought to
 * the larger of their scales, so that their units can be compared, subtracted or added as whole
 * numbers; the scaled units are held in 128 bits because they can outgrow the 64 bits of Units.
 */
#include "data/side/decimal_number.h"

#include <algorithm>

namespace side {
namespace {

using TWide = __int128;

TWide PowerOfTen(int exponent) {
  TWide power = 1;
  for (int i = 0; i < exponent; ++i) power *= 10;
  return power;
}

// The units of `number` at `scale`, which is at least its own.
TWide UnitsAt(const TDecimal& number, int scale) { return TWide{number.Units} * PowerOfTen(scale - number.Scale); }

int Sign(TWide value) { return value < 0 ? -1 : value > 0 ? 1 : 0; }

}  // namespace

std::string TDecimal::Text() const {
  const bool negative = Units < 0;
  std::string digits = std::to_string(negative ? -Units : Units);
  if (Scale > 0) {
    // Pads so that a digit stands before the point: Units 5 at Scale 2 becomes "005", then "0.05".
    if (digits.size() <= static_cast<std::size_t>(Scale))
      digits.insert(0, static_cast<std::size_t>(Scale) + 1 - digits.size(), '0');
    digits.insert(digits.size() - static_cast<std::size_t>(Scale), ".");
  }
  return negative ? "-" + digits : digits;
}

std::optional<TDecimal> ParseDecimal(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  bool negative = false;
  if (text.front() == '-' || text.front() == '+') {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  TDecimal number;
  // Counts leading zeros and digits after the comma alike. It stays 0 for a lone sign or comma,
  // which the check after the loop refuses.
  int digits = 0;
  bool comma = false;
  for (const char c : text) {
    if (c == ',' || c == '.') {
      if (comma) return std::nullopt;
      comma = true;
    } else if (c >= '0' && c <= '9') {
      if (++digits > kMaxDecimalDigits || (comma && number.Scale == kMaxDecimalScale)) return std::nullopt;
      number.Units = number.Units * 10 + (c - '0');
      if (comma) ++number.Scale;
    } else {
      return std::nullopt;
    }
  }
  if (digits == 0) return std::nullopt;
  if (negative) number.Units = -number.Units;
  return number;
}

int CompareDecimals(const TDecimal& a, const TDecimal& b) {
  const int scale = std::max(a.Scale, b.Scale);
  return Sign(UnitsAt(a, scale) - UnitsAt(b, scale));
}

bool WithinTolerance(const TDecimal& x, const TDecimal& value, const TDecimal& tolerance) {
  // With 0.3, 0.4 and 0.1, all at scale 1, the distance is 1 and the tolerance 1, so the end is
  // included.
  const int scale = std::max({x.Scale, value.Scale, tolerance.Scale});
  TWide distance = UnitsAt(x, scale) - UnitsAt(value, scale);
  if (distance < 0) distance = -distance;
  return distance <= UnitsAt(tolerance, scale);
}

bool WithinRange(const TDecimal& x, const TDecimal& from, const TDecimal& to) {
  return CompareDecimals(from, x) <= 0 && CompareDecimals(x, to) <= 0;
}

TDecimal Midpoint(const TDecimal& from, const TDecimal& to) {
  const int scale = std::max(from.Scale, to.Scale);
  const TWide sum = UnitsAt(from, scale) + UnitsAt(to, scale);
  if (sum % 2 == 0) return {static_cast<std::int64_t>(sum / 2), scale};
  // An odd sum has no half at this scale, so it is taken at one digit more, where half of it is
  // sum * 5: from 1 to 2 the sum 3 gives 15 at scale 1, which is 1.5.
  return {static_cast<std::int64_t>(sum * 5), scale + 1};
}

}  // namespace side
