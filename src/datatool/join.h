// Builds a message from pieces: texts of any string kind and numbers.
#pragma once

#include <concepts>
#include <string>
#include <string_view>

namespace datatool {

namespace detail {
inline void AppendPiece(std::string& out, std::string_view text) { out.append(text); }
inline void AppendPiece(std::string& out, char c) { out.push_back(c); }
template <std::integral Number>
requires(!std::same_as<Number, char> && !std::same_as<Number, bool>) void AppendPiece(std::string& out, Number number) {
  out.append(std::to_string(number));
}
}  // namespace detail

template <typename... Pieces>
std::string Join(const Pieces&... pieces) {
  std::string out;
  (detail::AppendPiece(out, pieces), ...);
  return out;
}

}  // namespace datatool
