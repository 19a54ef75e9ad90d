#include "session/log_stamp.h"

#include <cassert>

namespace session {
namespace {

void AppendWord(std::string& out, std::uint16_t word) {
  out.push_back(static_cast<char>(word & 0xFF));
  out.push_back(static_cast<char>(word >> 8));
}

std::uint16_t WordAt(std::string_view bytes, std::size_t offset) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[offset]) |
                                    static_cast<unsigned char>(bytes[offset + 1]) << 8);
}

}  // namespace

TLogStamp StampNow(const platform::Clock& clock) {
  const auto [date, time] = clock.Read();
  return {date.day, date.month, date.year, time.hour, time.minute, time.second};
}

void AppendStamp(std::string& out, const TLogStamp& stamp) {
  AppendWord(out, stamp.Day);
  AppendWord(out, stamp.Month);
  AppendWord(out, stamp.Year);
  AppendWord(out, stamp.Hour);
  AppendWord(out, stamp.Minute);
  AppendWord(out, stamp.Second);
}

TLogStamp DecodeStamp(std::string_view twelveBytes) {
  assert(twelveBytes.size() == kLogStampSize);
  return {WordAt(twelveBytes, 0), WordAt(twelveBytes, 2), WordAt(twelveBytes, 4),
          WordAt(twelveBytes, 6), WordAt(twelveBytes, 8), WordAt(twelveBytes, 10)};
}

}  // namespace session
