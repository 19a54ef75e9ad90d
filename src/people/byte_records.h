// The binary fields of the class and pupil files: single bytes, 16-bit
// little-endian numbers and counted strings (a length byte, then that many
// characters). The reader never trusts its data: a read that asks for more
// than is left fails, marks the reader as failed and moves it to the end, so
// no read ever reaches past the buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace people {

class TByteReader {
 public:
  // Reads from `bytes`, which must outlive the reader.
  explicit TByteReader(std::string_view bytes) : bytes_(bytes) {}

  std::optional<std::uint8_t> ReadByte();
  // Exactly `count` bytes, or nothing when fewer are left.
  std::optional<std::string_view> ReadBytes(std::size_t count);
  std::optional<std::uint16_t> ReadUint16Le();
  // A length byte and that many characters; nothing when they are not all there.
  std::optional<std::string_view> ReadCountedString();

  // No read has failed so far. Reaching the end exactly is no failure; the
  // next read is.
  bool Good() const { return !failed_; }
  std::size_t Position() const { return position_; }
  std::size_t Remaining() const { return bytes_.size() - position_; }

 private:
  std::string_view bytes_;
  std::size_t position_ = 0;
  bool failed_ = false;
};

// The most characters a counted string holds.
inline constexpr std::size_t kMaxCountedLength = 255;

void AppendUint16Le(std::string& out, std::uint16_t value);
// Appends the length byte and the characters of `text`; characters beyond the
// 255 that a counted string holds are left out.
void AppendCountedString(std::string& out, std::string_view text);

}  // namespace people
