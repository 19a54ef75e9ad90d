// Writes the binary fields of the data files: single bytes, 16- and 32-bit
// little-endian words, counted strings (a length byte, then that many bytes)
// and runs of raw bytes, each appended to the end of `out`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// The most bytes a counted string holds after its length byte.
inline constexpr std::size_t kMaxCountedLength = 255;

inline void AppendByte(std::string& out, std::uint8_t value) { out.push_back(static_cast<char>(value)); }

inline void AppendUint16Le(std::string& out, std::uint16_t value) {
  AppendByte(out, static_cast<std::uint8_t>(value & 0xFF));
  AppendByte(out, static_cast<std::uint8_t>(value >> 8));
}

inline void AppendUint32Le(std::string& out, std::uint32_t value) {
  AppendUint16Le(out, static_cast<std::uint16_t>(value & 0xFFFF));
  AppendUint16Le(out, static_cast<std::uint16_t>(value >> 16));
}

// The number's two's-complement 32 bits.
inline void AppendInt32Le(std::string& out, std::int32_t value) {
  AppendUint32Le(out, static_cast<std::uint32_t>(value));
}

inline void AppendBytes(std::string& out, std::span<const std::uint8_t> bytes) {
  out.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// The length byte and the bytes of `text`; bytes beyond the 255 that a
// counted string holds are left out.
inline void AppendCountedString(std::string& out, std::string_view text) {
  text = text.substr(0, kMaxCountedLength);
  AppendByte(out, static_cast<std::uint8_t>(text.size()));
  out.append(text);
}

}  // namespace platform
