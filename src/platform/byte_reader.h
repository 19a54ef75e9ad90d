// Reads the binary fields of the data files front to back: single bytes,
// 16- and 32-bit little-endian words, counted strings (a length byte, then
// that many bytes) and runs of raw bytes.
//
// The reader never trusts its data. A read that asks for more than is left
// fails: it gives nothing, marks the reader as failed and moves it to the
// end, so no read ever reaches past the bytes and every later read fails
// too. Reaching the end exactly is no failure; the next read is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>

namespace platform {

class ByteReader {
 public:
  // Reads from `bytes`, which must outlive the reader.
  explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

  std::optional<std::uint8_t> ReadByte() {
    const auto taken = ReadBytes(1);
    if (!taken) return std::nullopt;
    return ByteAt(*taken, 0);
  }

  std::optional<std::uint16_t> ReadUint16Le() {
    const auto taken = ReadBytes(2);
    if (!taken) return std::nullopt;
    return static_cast<std::uint16_t>(ByteAt(*taken, 0) | ByteAt(*taken, 1) << 8);
  }

  std::optional<std::uint32_t> ReadUint32Le() {
    const auto taken = ReadBytes(4);
    if (!taken) return std::nullopt;
    return std::uint32_t{ByteAt(*taken, 0)} | std::uint32_t{ByteAt(*taken, 1)} << 8 |
           std::uint32_t{ByteAt(*taken, 2)} << 16 | std::uint32_t{ByteAt(*taken, 3)} << 24;
  }

  // The 32 bits as a two's-complement signed number.
  std::optional<std::int32_t> ReadInt32Le() {
    const auto bits = ReadUint32Le();
    if (!bits) return std::nullopt;
    return static_cast<std::int32_t>(*bits);
  }

  // Exactly `count` bytes, or nothing when fewer are left.
  std::optional<std::string_view> ReadBytes(std::size_t count) {
    if (failed_ || count > Remaining()) {
      failed_ = true;
      position_ = bytes_.size();
      return std::nullopt;
    }
    const std::string_view taken = bytes_.substr(position_, count);
    position_ += count;
    return taken;
  }

  // Fills all of `out`, or fails and leaves it as it was.
  bool ReadBytesInto(std::span<std::uint8_t> out) {
    const auto taken = ReadBytes(out.size());
    if (!taken) return false;
    if (!out.empty()) std::memcpy(out.data(), taken->data(), out.size());
    return true;
  }

  // A length byte and that many bytes; nothing when they are not all there.
  std::optional<std::string_view> ReadCountedString() {
    const auto length = ReadByte();
    if (!length) return std::nullopt;
    return ReadBytes(*length);
  }

  // Up to `count` bytes: all that is left when that is fewer. Never fails.
  std::string_view ReadAtMost(std::size_t count) {
    const std::string_view taken = bytes_.substr(position_, count);
    position_ += taken.size();
    return taken;
  }

  // The byte `ahead` places after the current one, without reading it;
  // nothing when the data end before it.
  std::optional<std::uint8_t> PeekByte(std::size_t ahead = 0) const {
    if (ahead >= Remaining()) return std::nullopt;
    return ByteAt(bytes_, position_ + ahead);
  }

  // No read has failed so far.
  bool Good() const { return !failed_; }
  bool AtEnd() const { return position_ == bytes_.size(); }
  std::size_t Position() const { return position_; }
  std::size_t Remaining() const { return bytes_.size() - position_; }

 private:
  static std::uint8_t ByteAt(std::string_view bytes, std::size_t at) { return static_cast<std::uint8_t>(bytes[at]); }

  std::string_view bytes_;
  std::size_t position_ = 0;
  bool failed_ = false;
};

}  // namespace platform
