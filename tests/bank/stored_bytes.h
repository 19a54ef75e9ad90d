// How the item text file stores its bytes, for the bank's tests.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bank {

using Bytes = std::vector<std::uint8_t>;

inline std::string Str(const Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

// Every byte complemented, as the text file keeps text.
inline std::string Complement(std::string_view plain) {
  std::string stored;
  for (const char c : plain) stored.push_back(static_cast<char>(~static_cast<unsigned char>(c)));
  return stored;
}

}  // namespace bank
