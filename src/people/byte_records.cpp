/*
 * Decodes binary fields from a byte view and appends fields of the same layout to a string. The
 * byte, number and string readers all end in ReadBytes, so its one bounds check serves them, and
 * after a first failure every later read fails too.
 */
#include "people/byte_records.h"

#include <algorithm>

namespace people {

std::optional<std::string_view> TByteReader::ReadBytes(std::size_t count) {
  if (failed_ || count > Remaining()) {
    failed_ = true;
    position_ = bytes_.size();
    return std::nullopt;
  }
  const std::string_view taken = bytes_.substr(position_, count);
  position_ += count;
  return taken;
}

std::optional<std::uint8_t> TByteReader::ReadByte() {
  const auto taken = ReadBytes(1);
  if (!taken) return std::nullopt;
  return static_cast<std::uint8_t>((*taken)[0]);
}

std::optional<std::uint16_t> TByteReader::ReadUint16Le() {
  const auto taken = ReadBytes(2);
  if (!taken) return std::nullopt;
  // Through uint8_t first: a signed char of 0x80 or more would spread its sign bits over the
  // result. Bytes 34 12 give 0x1234.
  const auto low = static_cast<std::uint8_t>((*taken)[0]);
  const auto high = static_cast<std::uint8_t>((*taken)[1]);
  return static_cast<std::uint16_t>(low | (high << 8));
}

std::optional<std::string_view> TByteReader::ReadCountedString() {
  const auto length = ReadByte();
  if (!length) return std::nullopt;
  return ReadBytes(*length);
}

void AppendUint16Le(std::string& out, std::uint16_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>(value >> 8));
}

void AppendCountedString(std::string& out, std::string_view text) {
  // Uncut, a text of 300 characters would get the length byte 44.
  const std::size_t length = std::min(text.size(), kMaxCountedLength);
  out.push_back(static_cast<char>(length));
  out.append(text.substr(0, length));
}

}  // namespace people
