// Takes a fuzzer's input apart front to back: small numbers that steer a run
// (a mode, a test number, a length) and the pieces of data that follow. Reads
// past the end give zeros and empty pieces, so every input is usable.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzzing {

class TFuzzInput {
 public:
  TFuzzInput(const std::uint8_t* data, std::size_t size) : bytes_(reinterpret_cast<const char*>(data), size) {}

  std::uint8_t TakeByte() {
    if (bytes_.empty()) return 0;
    const auto byte = static_cast<std::uint8_t>(bytes_.front());
    bytes_.remove_prefix(1);
    return byte;
  }
  std::uint16_t TakeUint16() {
    const std::uint16_t low = TakeByte();
    return static_cast<std::uint16_t>(low | TakeByte() << 8);
  }
  std::uint32_t TakeUint32() {
    const std::uint32_t low = TakeUint16();
    return low | std::uint32_t{TakeUint16()} << 16;
  }
  // Up to `count` bytes: fewer when the input ends first.
  std::string_view TakeBytes(std::size_t count) {
    const std::string_view taken = bytes_.substr(0, std::min(count, bytes_.size()));
    bytes_.remove_prefix(taken.size());
    return taken;
  }
  // A piece with a 16-bit length in front.
  std::string_view TakeCounted() { return TakeBytes(TakeUint16()); }
  std::string_view TakeRest() { return TakeBytes(bytes_.size()); }

  bool Empty() const { return bytes_.empty(); }

 private:
  std::string_view bytes_;
};

}  // namespace fuzzing
