/*
 * Takes the time from the clock and converts it to and from the log's stamp of six 16-bit
 * little-endian words. Writing and reading list the fields in the same order, so a change to one
 * must be made in the other.
 */
#include "session/log_stamp.h"

#include "platform/byte_writer.h"

namespace session {

TLogStamp StampNow(const platform::Clock& clock) {
  const platform::Date date = clock.Today();
  const platform::TimeOfDay time = clock.Now();
  return {date.day, date.month, date.year, time.hour, time.minute, time.second};
}

void AppendStamp(std::string& out, const TLogStamp& stamp) {
  // The year 2024, 0x07E8, goes out as the bytes E8 07.
  for (const std::uint16_t word : {stamp.Day, stamp.Month, stamp.Year, stamp.Hour, stamp.Minute, stamp.Second})
    platform::AppendUint16Le(out, word);
}

std::optional<TLogStamp> ReadStamp(platform::ByteReader& reader) {
  const std::optional<std::string_view> bytes = reader.ReadBytes(kLogStampSize);
  if (!bytes) return std::nullopt;
  // Twelve bytes are there, so every word below is.
  platform::ByteReader words(*bytes);
  TLogStamp stamp;
  for (std::uint16_t* field : {&stamp.Day, &stamp.Month, &stamp.Year, &stamp.Hour, &stamp.Minute, &stamp.Second})
    *field = words.ReadUint16Le().value_or(0);
  return stamp;
}

}  // namespace session
