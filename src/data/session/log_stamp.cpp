#include "data/session/log_stamp.h"

#include <cassert>

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"

namespace session {

TLogStamp StampNow(const platform::TClock& clock) {
  const auto [date, time] = clock.Read();
  return {date.Day, date.Month, date.Year, time.Hour, time.Minute, time.Second};
}

void AppendStamp(std::string& out, const TLogStamp& stamp) {
  for (const std::uint16_t word : {stamp.Day, stamp.Month, stamp.Year, stamp.Hour, stamp.Minute, stamp.Second})
    platform::AppendUint16Le(out, word);
}

TLogStamp DecodeStamp(std::string_view twelveBytes) {
  assert(twelveBytes.size() == kLogStampSize);
  platform::TByteReader words(twelveBytes);
  TLogStamp stamp;
  for (std::uint16_t* field : {&stamp.Day, &stamp.Month, &stamp.Year, &stamp.Hour, &stamp.Minute, &stamp.Second})
    *field = words.ReadUint16Le().value_or(0);
  return stamp;
}

}  // namespace session
