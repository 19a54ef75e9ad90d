/*
 * Frames a log record as a counted text and its kind's fields.
 */
#include "data/session/log_record.h"

#include "platform/byte_writer.h"

namespace session {

void AppendLogRecord(std::string& out, std::string_view text, std::uint8_t test, const TLogStamp& stamp) {
  platform::AppendCountedString(out, text);
  // front() needs a character, and an empty text has no kind.
  if (text.empty()) return;
  if (HasTestByte(text.front())) platform::AppendByte(out, test);
  if (HasStamp(text.front())) AppendStamp(out, stamp);
}

}  // namespace session
