// One pupil's sessions taken out of a session log of any content: the pupil
// is the one of the log's first start record, or one taken from the input.
// Nothing is lost or made up: the kept and the removed bytes are the log's,
// every removed session is the pupil's, and what is kept, cut again, gives
// nothing more; a refused cut keeps the log as it was.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/session/log_record.h"
#include "data/session/session_removal.h"
#include "fuzz_input.h"
#include "require.h"

using fuzzing::Require;

namespace {

void CheckRemoval(std::string_view log, std::string_view startText) {
  const session::TSessionWanted whose = [startText](std::uint8_t, std::string_view header) {
    return header == startText;
  };
  const session::TSessionRemoval removal = session::RemoveSessions(log, whose);
  std::size_t removedBytes = 0, keptUpTo = 0;
  std::string rebuilt;
  for (const std::string_view session : removal.Removed) {
    // Each a span of the log, after the one before, beginning with the start record.
    Require(session.data() >= log.data() && session.data() + session.size() <= log.data() + log.size());
    const auto at = static_cast<std::size_t>(session.data() - log.data());
    Require(at >= keptUpTo);
    Require(session::TLogRecordView(session).IsStart() && session::TLogRecordView(session).Text() == startText);
    rebuilt.append(log.substr(keptUpTo, at - keptUpTo));
    keptUpTo = at + session.size();
    removedBytes += session.size();
  }
  rebuilt.append(log.substr(keptUpTo));
  Require(rebuilt == removal.Kept && removal.Kept.size() + removedBytes == log.size());
  if (removal.Refused) Require(removal.Removed.empty() && removal.Kept == log);
  if (!removal.Refused) Require(session::RemoveSessions(removal.Kept, whose).Removed.empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view whole(reinterpret_cast<const char*>(data), size);
  const session::TLogRecordView first(whole);
  if (first.IsStart() && first.Text()) CheckRemoval(whole, *first.Text());

  fuzzing::TFuzzInput input(data, size);
  const std::string_view startText = input.TakeBytes(input.TakeByte());
  CheckRemoval(input.TakeRest(), startText);
  return 0;
}
