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

class TByteReader {
 public:
  // Reads from `bytes`, which must outlive the reader.
  explicit TByteReader(std::string_view bytes) : bytes_(bytes) {}

  std::optional<std::uint8_t> ReadByte() {
    if (!Has(1)) return Fail();
    return ByteAt(bytes_, position_++);
  }

  std::optional<std::uint16_t> ReadUint16Le() {
    if (!Has(2)) return Fail();
    const auto word = static_cast<std::uint16_t>(ByteAt(bytes_, position_) | ByteAt(bytes_, position_ + 1) << 8);
    position_ += 2;
    return word;
  }

  std::optional<std::uint32_t> ReadUint32Le() {
    if (!Has(4)) return Fail();
    std::uint32_t word = 0;
    for (std::size_t i = 4; i-- > 0;) word = word << 8 | ByteAt(bytes_, position_ + i);
    position_ += 4;
    return word;
  }

  // The 32 bits as a two's-complement signed number.
  std::optional<std::int32_t> ReadInt32Le() {
    const auto bits = ReadUint32Le();
    if (!bits) return std::nullopt;
    return static_cast<std::int32_t>(*bits);
  }

  // Exactly `count` bytes, or nothing when fewer are left.
  std::optional<std::string_view> ReadBytes(std::size_t count) {
    if (!Has(count)) return Fail();
    const std::string_view taken(bytes_.data() + position_, count);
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
    const std::string_view taken(bytes_.data() + position_, count < Remaining() ? count : Remaining());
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

  // Whether `count` more bytes can be read.
  bool Has(std::size_t count) const { return !failed_ && count <= Remaining(); }

  // Ends the reading: this read and every later one give nothing.
  std::nullopt_t Fail() {
    failed_ = true;
    position_ = bytes_.size();
    return std::nullopt;
  }

  std::string_view bytes_;
  std::size_t position_ = 0;
  bool failed_ = false;
};

}  // namespace platform
