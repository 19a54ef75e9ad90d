/*
 * Fills stamps from the clock, packs them into bytes, unpacks them and counts their seconds.
 * Neither packing nor unpacking checks the values, so a decoded stamp can hold an impossible date
 * until SecondsOf turns it down.
 */
#include "data/session/log_stamp.h"

#include <cassert>
#include <chrono>

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"

namespace session {

TLogStamp StampNow(const platform::TClock& clock) { return StampOf(clock.Read()); }

TLogStamp StampOf(const platform::TMoment& moment) {
  const auto& [date, time] = moment;
  return {date.Day, date.Month, date.Year, time.Hour, time.Minute, time.Second};
}

std::optional<std::int64_t> SecondsOf(const TLogStamp& stamp) {
  using namespace std::chrono;
  const year_month_day date{year(stamp.Year), month(stamp.Month), day(stamp.Day)};
  // An all-zero stamp ends here, since month 0 is no month.
  if (!date.ok() || stamp.Hour > 23 || stamp.Minute > 59 || stamp.Second > 59) return std::nullopt;
  const std::int64_t days = sys_days(date).time_since_epoch().count();
  // For 2 January 1970, 01:00:05, days is 1: ((1 * 24 + 1) * 60 + 0) * 60 + 5 = 90005.
  return ((days * 24 + stamp.Hour) * 60 + stamp.Minute) * 60 + stamp.Second;
}

void AppendStamp(std::string& out, const TLogStamp& stamp) {
  for (const std::uint16_t word : {stamp.Day, stamp.Month, stamp.Year, stamp.Hour, stamp.Minute, stamp.Second})
    platform::AppendUint16Le(out, word);
}

TLogStamp DecodeStamp(std::string_view twelveBytes) {
  assert(twelveBytes.size() == kLogStampSize);
  platform::TByteReader words(twelveBytes);
  TLogStamp stamp;
  // The same order as in AppendStamp; changing one alone would swap fields.
  for (std::uint16_t* field : {&stamp.Day, &stamp.Month, &stamp.Year, &stamp.Hour, &stamp.Minute, &stamp.Second})
    *field = words.ReadUint16Le().value_or(0);
  return stamp;
}

}  // namespace session
